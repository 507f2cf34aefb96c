/*
 * Checks the functions behind the status line. statusLine turns a widget entry into a text, a
 * short text, a longer description and a state name. formattedStatusLine writes that line in each
 * output format. nextContentStateChange finds the first date at which ContentState::classify would
 * give a different answer. Snapshots are dated a given number of hours before one fixed entry
 * date, so each row's age sits plainly in the current, stale or expired band it exercises.
 */
#include "BrenvoWidgets/Commands/StatusLine.h"

#include "BrenvoWidgets/Commands/StatusLineFormat.h"
#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "BrenvoWidgets/Snapshot/ContentStateChange.h"
#include "tests/Support/EnumNamesAssertions.h"
#include "tests/Support/RowName.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using namespace Qt::StringLiterals;

const Date entryDate = Date::fromUnixSeconds(1'714'557'600);

// hours * 3600 converts to seconds, so snapshotAged(6) is exactly six hours old at entryDate; a
// negative value dates the snapshot after it.
WidgetSnapshot snapshotAged(double hours, qint64 dueCount = 12, qint64 streak = 6)
{
    return WidgetSnapshot(1, dueCount, streak, {0, 3, 8, 1}, entryDate.addingSeconds(-hours * 3600));
}

struct LineRow
{
    std::string name;
    std::optional<WidgetSnapshot> snapshot;
    StatusLine expected;
};

class StatusLineRows : public testing::TestWithParam<LineRow>
{};

TEST_P(StatusLineRows, ShowsWhatTheWidgetsShow)
{
    const LineRow& row = GetParam();
    // Judged at the entry date itself, so each row's age is exactly its hours.
    EXPECT_EQ(statusLine(BrenvoEntry{entryDate, row.snapshot}, entryDate), row.expected);
}

// The rows sit on the thresholds: 1 hour old is current, exactly 6 is stale with an age line, and
// exactly 24 is expired. A snapshot dated 2 hours after the entry still counts as current.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusLineRows,
    testing::ValuesIn(std::vector<LineRow>{
        {"current",
         snapshotAged(1),
         {u"6-day streak · 12 due"_s, u"12 due"_s, u"6-day streak. 12 cards due."_s, u"current"_s}},
        {"allCaughtUp",
         snapshotAged(0, 0, 1),
         {u"1-day streak · All caught up"_s, u"All caught up"_s, u"1-day streak. All caught up."_s,
          u"current"_s}},
        {"datedAfterTheEntry",
         snapshotAged(-2, 3, 0),
         {u"0-day streak · 3 due"_s, u"3 due"_s, u"0-day streak. 3 cards due."_s, u"current"_s}},
        {"staleAtSixHours",
         snapshotAged(6),
         {u"6-day streak · 12 due · Updated 6 hours ago"_s, u"12 due"_s,
          u"6-day streak. 12 cards due. Updated 6 hours ago."_s, u"stale"_s}},
        {"expiredAtADay",
         snapshotAged(24),
         {u"Brenvo · Try again"_s, u"Try again"_s, u"Brenvo\nTry again"_s, u"expired"_s}},
        {"unavailable",
         std::nullopt,
         {u"Brenvo · Get started"_s, u"Get started"_s, u"Brenvo\nGet started"_s, u"unavailable"_s}},
    }),
    Testing::RowName());

TEST(StatusLine, JudgesAtTheEntryDateAndTellsTheAgeAtNow)
{
    // Current when the entry was made, so no age line, although the snapshot is older by now.
    const StatusLine line =
        statusLine(BrenvoEntry{entryDate, snapshotAged(5)}, entryDate.addingSeconds(7200));
    EXPECT_EQ(line.state, u"current"_s);
    EXPECT_EQ(line.text, u"6-day streak · 12 due"_s);

    // Seven hours old at the entry is already stale, so the age is counted at now, two hours
    // later: 7 + 2 = 9 hours.
    const StatusLine stale =
        statusLine(BrenvoEntry{entryDate, snapshotAged(7)}, entryDate.addingSeconds(7200));
    EXPECT_EQ(stale.text, u"6-day streak · 12 due · Updated 9 hours ago"_s);
}

TEST(StatusLineFormat, WritesOneLinePerFormat)
{
    // Holds markup characters, quotes and a newline, so each format's escaping shows. Text turns
    // the newline into a space, waybar escapes markup as entities, and i3blocks leaves markup raw
    // but escapes it as JSON.
    const StatusLine line{u"5 <due> & \"more\"\nnext"_s, u"5 due"_s, u"Line one\nline <two>"_s, u"stale"_s};
    EXPECT_EQ(formattedStatusLine(line, StatusLineFormat::text), u"5 <due> & \"more\" next"_s);
    EXPECT_EQ(formattedStatusLine(line, StatusLineFormat::waybar),
              uR"({"alt":"stale","class":"stale","text":"5 &lt;due&gt; &amp; &quot;more&quot;\nnext",)"
              uR"("tooltip":"Line one\nline &lt;two&gt;"})"_s);
    EXPECT_EQ(formattedStatusLine(line, StatusLineFormat::i3blocks),
              uR"({"full_text":"5 <due> & \"more\"\nnext","short_text":"5 due"})"_s);
}

TEST(StatusLineFormat, NamesEveryFormatAndNoOther)
{
    EXPECT_TRUE(Testing::namesExactly(statusLineFormatNames, {{StatusLineFormat::text, "text"},
                                                              {StatusLineFormat::waybar, "waybar"},
                                                              {StatusLineFormat::i3blocks, "i3blocks"}}));
    // Lookup is case-sensitive and finds nothing for the empty name.
    EXPECT_FALSE(statusLineFormatNames.value(u"Waybar"_s));
    EXPECT_FALSE(statusLineFormatNames.value(QString()));
}

struct ChangeRow
{
    std::string name;
    std::optional<WidgetSnapshot> snapshot;
    std::optional<Date> expected;
};

class ContentStateChangeRows : public testing::TestWithParam<ChangeRow>
{};

TEST_P(ContentStateChangeRows, IsWhenClassifyChangesItsAnswer)
{
    const ChangeRow& row = GetParam();
    const std::optional<Date> change = nextContentStateChange(row.snapshot, entryDate);
    EXPECT_EQ(change, row.expected);
    // Checking a millisecond before the change and at the change itself shows that the returned
    // date is the first instant of the new state, not merely some later one.
    if (change) {
        const auto stateAt = [&](Date date) { return ContentState::classify(row.snapshot, date).kind(); };
        EXPECT_EQ(stateAt(change->addingSeconds(-0.001)), stateAt(entryDate));
        EXPECT_NE(stateAt(*change), stateAt(entryDate));
    }
}

// Staleness starts 6 hours after the snapshot date: 1 hour old means 5 hours later, and 1 hour
// ahead means 7 hours later. Expiry comes at 24 hours, so 6 hours old means 18 hours later.
// Expired, missing and undated (NaN) snapshots never change.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentStateChangeRows,
    testing::ValuesIn(std::vector<ChangeRow>{
        {"currentTurnsStale", snapshotAged(1), entryDate.addingSeconds(5 * 3600)},
        {"staleExpires", snapshotAged(6), entryDate.addingSeconds(18 * 3600)},
        {"futureSnapshotTurnsStaleSixHoursAfterItsDate", snapshotAged(-1), entryDate.addingSeconds(7 * 3600)},
        {"expiredStays", snapshotAged(30), std::nullopt},
        {"noSnapshot", std::nullopt, std::nullopt},
        {"undatedStaysCurrent", WidgetSnapshot(1, 1, 1, {}, Date{std::numeric_limits<double>::quiet_NaN()}),
         std::nullopt},
    }),
    Testing::RowName());

} // namespace
} // namespace BrenvoWidgets
