/*
 * Pins the fixed sample heat series and the placeholder entry built from it. The series test
 * checks its size, how many days are nonzero, its sum, its range and both ends, so any change to
 * the data is caught. The placeholder test uses a clock that moves on 0.25 s per call, which shows
 * the order in which the entry reads it.
 */
#include "BrenvoWidgets/Snapshot/SampleHeatCounts.h"

#include "BrenvoWidgets/Snapshot/PlaceholderEntry.h"
#include "tests/BrenvoWidgets/WidgetPrinters.h"

#include <QList>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace BrenvoWidgets {
namespace {

TEST(SampleHeatCounts, isTheDocumentedSeries)
{
    const QList<qint64>& counts = sampleHeatCounts();
    ASSERT_EQ(counts.size(), 112);
    // Of 112 days, 70 are nonzero and 42 are zero.
    EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](qint64 count) { return count != 0; }), 70);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), qint64{0}), 383);
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 0);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 8);
    EXPECT_EQ(counts.first(10), (QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 8}));
    EXPECT_EQ(counts.last(16), (QList<qint64>{1, 2, 5, 8, 8, 5, 2, 1, 2, 5, 8, 8, 5, 2, 1, 2}));
}

TEST(PlaceholderEntry, isTheSampleDatedNow)
{
    double clock = 1000;
    // Each clock call adds 0.25 before returning, so the first read is 1000.25 and the second
    // 1000.5.
    const BrenvoEntry entry = placeholderEntry([&] { return Platform::Date{clock += 0.25}; });
    EXPECT_EQ(entry.date.secondsSinceReferenceDate, 1000.25);
    ASSERT_TRUE(entry.snapshot);
    // The record's time is read after the entry's.
    EXPECT_EQ(*entry.snapshot, WidgetSnapshot(1, 12, 6, sampleHeatCounts(), Platform::Date{1000.5}));
}

} // namespace
} // namespace BrenvoWidgets
