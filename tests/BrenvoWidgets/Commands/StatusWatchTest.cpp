/*
 * Exercises StatusWatch on a clock started at a fixed date. It checks that the watch shows a new
 * line when a snapshot's age carries it into a new state, and that it loads again at the reload
 * date the provider's function returns. Each watch is built from a load function, that clock and a
 * reload function, plus a callback that records every shown line with the clock time it was shown.
 * refresh sets it going, and the test then waits for the second line.
 */
#include "BrenvoWidgets/Commands/StatusWatch.h"

#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "tests/Support/RealPacedClock.h"
#include "tests/Support/WaitFor.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using namespace Qt::StringLiterals;

struct ShownLine
{
    StatusLine line;
    Date shownAt;
};

const Date start = Date::fromUnixSeconds(1'714'557'600);

TEST(StatusWatch, AStateChangeIsShownWithinASecondOfItsDate)
{
    struct Row
    {
        const char* name;
        double ageAtChange; // seconds
        QString before;
        QString after;
    };
    const Row rows[] = {
        {"currentTurnsStale", ContentState::staleAge, u"current"_s, u"stale"_s},
        {"staleExpires", ContentState::expiredAge, u"stale"_s, u"expired"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The state changes 0.3 s after the watch starts; the reload date is an hour away.
        const Date change = start.addingSeconds(0.3);
        // Dating the snapshot ageAtChange seconds before change puts it on the threshold exactly
        // 0.3 s after start, well before the hourly reload.
        const WidgetSnapshot snapshot(1, 12, 6, {}, change.addingSeconds(-row.ageAtChange));
        const Clock now = Testing::realPacedClock(start);
        QList<ShownLine> shown;
        StatusWatch watch({[snapshot] { return std::optional(snapshot); }, now,
                           [](Date date) { return std::optional(date.addingSeconds(3600)); }},
                          [&](const StatusLine& line) {
                              shown.append({line, now()});
                          });
        watch.refresh();
        // Two lines are needed: the one refresh shows at once, and the one the state change
        // causes.
        ASSERT_TRUE(Testing::waitFor([&] { return shown.size() >= 2; }, 3000));
        EXPECT_EQ(shown[0].line.state, row.before);
        EXPECT_EQ(shown[1].line.state, row.after);
        // The new line must not come before the change, and must come within a second after it.
        EXPECT_GE(shown[1].shownAt, change);
        EXPECT_LT(shown[1].shownAt, change.addingSeconds(1));
    }
}

TEST(StatusWatch, AsksAgainAtTheReloadDateButNotWithinASecond)
{
    struct Row
    {
        const char* name;
        double reloadAfter; // seconds after the request
        double expectedAfter;
    };
    const Row rows[] = {{"atTheReloadDate", 1.2, 1.2}, {"aReloadDueAtOnceWaitsASecond", 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Clock now = Testing::realPacedClock(start);
        int loads = 0;
        QList<Date> requests;
        QList<ShownLine> shown;
        StatusWatch watch({[&loads] {
                               // Each load finds figures written since the last.
                               ++loads;
                               // The due count equals the load number, so a second line reading "2
                               // due" proves that a second load happened.
                               return std::optional(WidgetSnapshot(1, loads, 6, {}, start));
                           },
                           now,
                           [&](Date date) {
                               requests.append(date);
                               // The reload date is reloadAfter seconds after the date asked
                               // about, so 0 makes the reload due at once.
                               return std::optional(date.addingSeconds(row.reloadAfter));
                           }},
                          [&](const StatusLine& line) {
                              shown.append({line, now()});
                          });
        watch.refresh();
        ASSERT_TRUE(Testing::waitFor([&] { return shown.size() >= 2; }, 3000));
        EXPECT_EQ(shown[1].line.shortText, u"2 due"_s);
        // The first request is when the timeline was asked for; the second came at its reload date.
        EXPECT_GE(requests[1].secondsSince(requests[0]), row.expectedAfter);
        // The second row shows the floor: a reload due at once still waits at least a second, so
        // the two requests fall 1 to 2 s apart.
        EXPECT_LT(requests[1].secondsSince(requests[0]), row.expectedAfter + 1);
    }
}

TEST(StatusWatch, ExpiredOrMissingSnapshotsWaitOnlyForTheReload)
{
    for (const std::optional<WidgetSnapshot>& snapshot :
         {std::optional<WidgetSnapshot>(),
          std::optional(WidgetSnapshot(1, 1, 1, {}, start.addingSeconds(-90000)))}) {
        // No snapshot, and one 90000 s (25 hours) old and past the 24-hour expiry, both have no
        // state change ahead, so the next refresh is the reload an hour on.
        BrenvoProvider::Dependencies provider{
            [snapshot] { return snapshot; }, [] { return start; },
            [](Date date) { return std::optional(date.addingSeconds(3600)); }};
        EXPECT_EQ(currentStatus(provider).nextRefresh, start.addingSeconds(3600));
    }
}

} // namespace
} // namespace BrenvoWidgets
