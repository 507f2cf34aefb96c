/*
 * Checks how ContentState::classify turns an optional WidgetSnapshot and a clock reading into one
 * of four cases by the snapshot's age, and that the state keeps the snapshot it was given. The
 * tests pin the bounds: ages below 21600 seconds are current, below 86400 stale, and from 86400 on
 * expired, while future and NaN ages count as current and a missing snapshot gives unavailable.
 * They also fix how states compare and the names printed for each case.
 */
#include "BrenvoWidgets/Snapshot/ContentState.h"

#include "tests/BrenvoWidgets/WidgetPrinters.h"
#include "tests/Support/EnumNamesAssertions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace BrenvoWidgets {
namespace {

using Case = ContentState::Case;

// Fixed clock that ages are measured against, so no result depends on the real time.
const Platform::Date now{750000000};

// Builds a snapshot whose updatedAt lies age seconds before now; a negative age puts it in the
// future, so -1 gives now plus one second.
WidgetSnapshot snapshotAged(double age)
{
    return WidgetSnapshot(1, 4, 2, {0, 1}, now.addingSeconds(-age));
}

struct AgeRow
{
    const char* name;
    double age;
    Case expected;
};

TEST(ContentState, classifyJudgesTheAgeAtNowAndKeepsTheSnapshot)
{
    // Rows sit 0.001 s under each bound and exactly on it, showing the bounds are half-open: 21600
    // is already stale and 86400 already expired.
    const std::vector<AgeRow> rows = {
        {"zero", 0, Case::current},
        {"justUnderSixHours", 21599.999, Case::current},
        {"sixHours", 21600, Case::stale},
        {"justUnder24Hours", 86399.999, Case::stale},
        {"24Hours", 86400, Case::expired},
        {"30Days", 30 * 86400.0, Case::expired},
        {"oneSecondAhead", -1, Case::current},
        {"tenDaysAhead", -10 * 86400.0, Case::current},
    };
    for (const AgeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const WidgetSnapshot snapshot = snapshotAged(row.age);
        const ContentState state = ContentState::classify(snapshot, now);
        EXPECT_EQ(state.kind(), row.expected);
        // The returned state must carry the very snapshot that was classified, not only the case.
        EXPECT_EQ(state.snapshot(), snapshot);
    }
}

TEST(ContentState, noSnapshotIsUnavailable)
{
    const ContentState state = ContentState::classify(std::nullopt, now);
    EXPECT_EQ(state, ContentState::unavailable());
    EXPECT_EQ(state.snapshot(), std::nullopt);
}

TEST(ContentState, anAgeThatIsNotANumberIsCurrent)
{
    // A NaN updatedAt here, and a NaN clock in the next check, both make the age NaN; neither may
    // count as stale or expired.
    const WidgetSnapshot undated(1, 4, 2, {}, Platform::Date{std::nan("")});
    EXPECT_EQ(ContentState::classify(undated, now).kind(), Case::current);
    EXPECT_EQ(ContentState::classify(snapshotAged(0), Platform::Date{std::nan("")}).kind(), Case::current);
}

TEST(ContentState, equalityComparesTheCaseAndTheSnapshot)
{
    const WidgetSnapshot snapshot = snapshotAged(0);
    // Half a second older, so the two stale states differ only in their snapshot.
    const WidgetSnapshot other = snapshotAged(0.5);
    EXPECT_EQ(ContentState::stale(snapshot), ContentState::stale(snapshot));
    EXPECT_NE(ContentState::stale(snapshot), ContentState::stale(other));
    EXPECT_NE(ContentState::current(snapshot), ContentState::stale(snapshot));
    EXPECT_NE(ContentState::expired(snapshot), ContentState::unavailable());
    EXPECT_EQ(ContentState::unavailable(), ContentState::unavailable());
}

// The names reports print and status bars style by (Waybar's class).
TEST(ContentState, namesAreTheReportedStates)
{
    EXPECT_TRUE(Testing::namesExactly(contentStateNames, {{Case::current, "current"},
                                                          {Case::stale, "stale"},
                                                          {Case::expired, "expired"},
                                                          {Case::unavailable, "unavailable"}}));
}

} // namespace
} // namespace BrenvoWidgets
