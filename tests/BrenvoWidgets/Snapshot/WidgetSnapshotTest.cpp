/*
 * Tests the WidgetSnapshot constructor, its equality and the names of its coding keys.
 * Construction keeps schemaVersion and updatedAt as given, turns negative counts into zero and
 * keeps only the newest 112 heat counts. Equality compares every field exactly, down to one step
 * of a double.
 */
#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"

#include "tests/BrenvoWidgets/WidgetPrinters.h"
#include "tests/Support/EnumNamesAssertions.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <vector>

namespace BrenvoWidgets {
namespace {

// Values 1 to count in order, the last being the newest day.
QList<qint64> oneTo(qint64 count)
{
    QList<qint64> values(count);
    std::iota(values.begin(), values.end(), 1);
    return values;
}

struct NormalisingRow
{
    const char* name;
    qint64 dueCount;
    qint64 streak;
    QList<qint64> heatCounts;
    qint64 expectedDueCount;
    qint64 expectedStreak;
    QList<qint64> expectedHeatCounts;
};

TEST(WidgetSnapshot, constructionClampsCountsAndKeepsTheNewestDays)
{
    // twoHundredDays keeps 89 to 200; the 113-day row shows trimming and clamping both apply,
    // dropping the oldest value 1 and turning the newest, -1, into 0.
    const std::vector<NormalisingRow> rows = {
        {"plain", 12, 6, {0, 3, 8}, 12, 6, {0, 3, 8}},
        {"negativeCounts", -5, -1, {-3, 4}, 0, 0, {0, 4}},
        {"lowestCounts", std::numeric_limits<qint64>::min(), 0, {}, 0, 0, {}},
        {"twoHundredDays", 0, 0, oneTo(200), 0, 0, oneTo(200).mid(88)},
        {"exactly112Days", 0, 0, oneTo(112), 0, 0, oneTo(112)},
        {"113DaysWithNegativeNewest", 0, 0, oneTo(112) << -1, 0, 0, oneTo(112).mid(1) << 0},
    };
    for (const NormalisingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Version 7 and a negative time show that construction neither checks nor alters these two
        // fields.
        const WidgetSnapshot snapshot(7, row.dueCount, row.streak, row.heatCounts, Platform::Date{-12.5});
        EXPECT_EQ(snapshot.schemaVersion, 7);
        EXPECT_EQ(snapshot.dueCount, row.expectedDueCount);
        EXPECT_EQ(snapshot.streak, row.expectedStreak);
        EXPECT_EQ(snapshot.heatCounts, row.expectedHeatCounts);
        EXPECT_EQ(snapshot.updatedAt.secondsSinceReferenceDate, -12.5);
    }
}

TEST(WidgetSnapshot, equalityIsExactInEveryField)
{
    const WidgetSnapshot base(1, 3, 2, {1, 2, 3}, Platform::Date{86400});
    EXPECT_EQ(base, WidgetSnapshot(1, 3, 2, {1, 2, 3}, Platform::Date{86400}));

    // The next double above 86400, so a comparison with any tolerance would fail this row.
    const double later = std::nextafter(86400.0, 1e9);
    // Each snapshot differs from base in one field only; the fifth differs in the length of
    // heatCounts.
    for (const WidgetSnapshot& other : {
             WidgetSnapshot(0, 3, 2, {1, 2, 3}, Platform::Date{86400}),
             WidgetSnapshot(1, 4, 2, {1, 2, 3}, Platform::Date{86400}),
             WidgetSnapshot(1, 3, 1, {1, 2, 3}, Platform::Date{86400}),
             WidgetSnapshot(1, 3, 2, {1, 2, 4}, Platform::Date{86400}),
             WidgetSnapshot(1, 3, 2, {1, 2}, Platform::Date{86400}),
             WidgetSnapshot(1, 3, 2, {1, 2, 3}, Platform::Date{86400.5}),
             WidgetSnapshot(1, 3, 2, {1, 2, 3}, Platform::Date{86400.001}),
             WidgetSnapshot(1, 3, 2, {1, 2, 3}, Platform::Date{later}),
         }) {
        EXPECT_NE(base, other) << other.updatedAt.secondsSinceReferenceDate;
    }
}

TEST(WidgetSnapshot, codingKeysAreTheFieldNames)
{
    using Key = WidgetSnapshot::CodingKeys;
    // These strings are the keys the JSON record uses.
    EXPECT_TRUE(Testing::namesExactly(codingKeyNames, {{Key::schemaVersion, "schemaVersion"},
                                                       {Key::dueCount, "dueCount"},
                                                       {Key::streak, "streak"},
                                                       {Key::heatCounts, "heatCounts"},
                                                       {Key::updatedAt, "updatedAt"}}));
    // Lookup by name is exact: an empty string, another case, a trailing space or a near name
    // finds nothing.
    for (const char* other : {"", "DueCount", "duecount", "dueCount ", "0", "heatCount"}) {
        EXPECT_EQ(codingKeyNames.value(other), std::nullopt) << other;
    }
}

} // namespace
} // namespace BrenvoWidgets
