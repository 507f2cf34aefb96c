/*
 * Checks RelativeDateFormatter::string(date, now) against named phrases. Each row gives a locale,
 * a UTC "now", a signed distance in seconds and an optional time zone. The date is now plus that
 * distance, and the resulting text must match exactly. The English rows fix the rounding and the
 * unit thresholds, and they show that days, weeks, months and years count calendar boundaries
 * rather than fixed spans. Further rows vary the week's first day and the zone's midnight, and the
 * German and Arabic rows check localized phrasing.
 */
#include "Platform/Localization/RelativeDateFormatter.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"

#include <gtest/gtest.h>

namespace {

using Platform::Date;

// Units in seconds, so a row can write -1.5 * hour for -5400.
constexpr double minute = 60;
constexpr double hour = 60 * minute;
constexpr double day = 24 * hour;

// One row of expectations; distance may be fractional to probe rounding at half a unit.
struct RelativeCase
{
    const char* name;
    const char* locale;
    const char* now; // ISO 8601, UTC
    double distance; // seconds from now to the date; negative is past
    const char* text;
    // Defaults to UTC, so only the rows that test time zones supply a sixth value.
    const char* timeZone = "UTC";
};

// The ISO strings carry no offset; setTimeZone reads the wall-clock time as UTC, so the machine's
// local zone cannot shift any row.
Date utc(const char* iso)
{
    QDateTime dateTime = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    dateTime.setTimeZone(QTimeZone::utc());
    return Date::fromDateTime(dateTime);
}

class RelativeDateFormatterTest : public ::testing::TestWithParam<RelativeCase>
{};

TEST_P(RelativeDateFormatterTest, NamedPhrase)
{
    const RelativeCase& row = GetParam();
    // The time zone decides where each day ends, which changes the counts of yesterday and days
    // ago.
    const Platform::RelativeDateFormatter formatter(Platform::Locale(QString::fromLatin1(row.locale)),
                                                    QTimeZone(row.timeZone));
    const Date now = utc(row.now);
    // The date comes first and now second; a negative distance gives a past phrase.
    EXPECT_EQ(formatter.string(now.addingSeconds(row.distance), now), QString::fromUtf8(row.text));
}

// Thursday 2021-06-10 12:00 GMT, the platform's reference table, then more of its rules.
constexpr const char* thursdayNoon = "2021-06-10T12:00:00";

// Under half a second is "now", and 90 s rounds to 2 minutes. Up to 23 hours the phrase stays in
// hours; beyond that, days count midnights crossed. From Thursday noon, -36 h is Wednesday 00:00
// (one midnight, "yesterday"), but +36 h is Saturday 00:00 (two midnights, "in 2 days"). From
// 00:30, -25 h is Tuesday 23:30, two midnights back, so "2 days ago". In the 13-day row, May 28
// falls two Sunday-started weeks back; in the 41-day row, April 30 falls two months back.
INSTANTIATE_TEST_SUITE_P(
    English, RelativeDateFormatterTest,
    ::testing::Values(
        RelativeCase{"zero", "en_US", thursdayNoon, 0, "now"},
        RelativeCase{"pastUnderHalfSecond", "en_US", thursdayNoon, -0.4, "now"},
        RelativeCase{"futureUnderHalfSecond", "en_US", thursdayNoon, 0.4, "now"},
        RelativeCase{"past30s", "en_US", thursdayNoon, -30, "30 seconds ago"},
        RelativeCase{"future30s", "en_US", thursdayNoon, 30, "in 30 seconds"},
        RelativeCase{"past90s", "en_US", thursdayNoon, -90, "2 minutes ago"},
        RelativeCase{"future90s", "en_US", thursdayNoon, 90, "in 2 minutes"},
        RelativeCase{"past45min", "en_US", thursdayNoon, -45 * minute, "45 minutes ago"},
        RelativeCase{"future45min", "en_US", thursdayNoon, 45 * minute, "in 45 minutes"},
        RelativeCase{"past1h30min", "en_US", thursdayNoon, -1.5 * hour, "2 hours ago"},
        RelativeCase{"future1h30min", "en_US", thursdayNoon, 1.5 * hour, "in 2 hours"},
        RelativeCase{"past7h", "en_US", thursdayNoon, -7 * hour, "7 hours ago"},
        RelativeCase{"future7h", "en_US", thursdayNoon, 7 * hour, "in 7 hours"},
        RelativeCase{"past23h", "en_US", thursdayNoon, -23 * hour, "23 hours ago"},
        RelativeCase{"future23h", "en_US", thursdayNoon, 23 * hour, "in 23 hours"},
        RelativeCase{"past25h", "en_US", thursdayNoon, -25 * hour, "yesterday"},
        RelativeCase{"future25h", "en_US", thursdayNoon, 25 * hour, "tomorrow"},
        RelativeCase{"past36h", "en_US", thursdayNoon, -36 * hour, "yesterday"},
        RelativeCase{"future36h", "en_US", thursdayNoon, 36 * hour, "in 2 days"},
        RelativeCase{"past3days", "en_US", thursdayNoon, -3 * day, "3 days ago"},
        RelativeCase{"future3days", "en_US", thursdayNoon, 3 * day, "in 3 days"},
        RelativeCase{"past8days", "en_US", thursdayNoon, -8 * day, "last week"},
        RelativeCase{"future8days", "en_US", thursdayNoon, 8 * day, "next week"},
        RelativeCase{"past40days", "en_US", thursdayNoon, -40 * day, "last month"},
        RelativeCase{"future40days", "en_US", thursdayNoon, 40 * day, "next month"},
        RelativeCase{"past400days", "en_US", thursdayNoon, -400 * day, "last year"},
        RelativeCase{"future400days", "en_US", thursdayNoon, 400 * day, "next year"},
        RelativeCase{"past25hFromHalfPastMidnight", "en_US", "2021-06-10T00:30:00", -25 * hour, "2 days ago"},
        RelativeCase{"past59min30sRoundsToAnHour", "en_US", thursdayNoon, -59.5 * minute, "1 hour ago"},
        RelativeCase{"past59s500msRoundsToAMinute", "en_US", thursdayNoon, -59.5, "1 minute ago"},
        RelativeCase{"past23h30minRoundsToADay", "en_US", thursdayNoon, -23.5 * hour, "yesterday"},
        RelativeCase{"past23h30minOnTheSameDay", "en_US", "2021-06-10T23:45:00", -23.5 * hour,
                     "23 hours ago"},
        RelativeCase{"past6days23h30min", "en_US", "2021-06-10T23:30:00", -(6 * day + 23.5 * hour),
                     "6 days ago"},
        RelativeCase{"past13daysIsTwoCalendarWeeks", "en_US", thursdayNoon, -13 * day, "2 weeks ago"},
        RelativeCase{"past41daysIsTwoCalendarMonths", "en_US", thursdayNoon, -41 * day, "2 months ago"},
        RelativeCase{"pastFebruaryFromMarch31", "en_US", "2021-03-31T12:00:00", -31 * day, "last month"},
        RelativeCase{"past3years", "en_US", thursdayNoon, -3 * 365 * day, "3 years ago"},
        RelativeCase{"future10years", "en_US", thursdayNoon, 3653 * day, "in 10 years"}),
    Testing::RowName());

// Weeks start on the locale's first weekday, and days end at midnight in the given time zone.
INSTANTIATE_TEST_SUITE_P(CalendarOfTheUser, RelativeDateFormatterTest,
                         ::testing::Values(RelativeCase{"sundayStartsTheWeek", "en_US", "2021-06-13T12:00:00",
                                                        -8 * day, "2 weeks ago"},
                                           RelativeCase{"mondayStartsTheWeek", "en_GB", "2021-06-13T12:00:00",
                                                        -8 * day, "last week"},
                                           RelativeCase{"utcCrossesTwoMidnights", "en_US",
                                                        "2021-06-10T03:00:00", -28 * hour, "2 days ago"},
                                           RelativeCase{"newYorkCrossesOne", "en_US", "2021-06-10T03:00:00",
                                                        -28 * hour, "yesterday", "America/New_York"}),
                         Testing::RowName());

// German has its own words for two days back and two days ahead: from Thursday noon, +36 h reaches
// Saturday 00:00, two calendar days ahead.
INSTANTIATE_TEST_SUITE_P(
    German, RelativeDateFormatterTest,
    ::testing::Values(RelativeCase{"now", "de_DE", thursdayNoon, 0.3, "jetzt"},
                      RelativeCase{"past30s", "de_DE", thursdayNoon, -30, "vor 30 Sekunden"},
                      RelativeCase{"future30s", "de_DE", thursdayNoon, 30, "in 30 Sekunden"},
                      RelativeCase{"past90s", "de_DE", thursdayNoon, -90, "vor 2 Minuten"},
                      RelativeCase{"future45min", "de_DE", thursdayNoon, 45 * minute, "in 45 Minuten"},
                      RelativeCase{"past1h30min", "de_DE", thursdayNoon, -1.5 * hour, "vor 2 Stunden"},
                      RelativeCase{"future7h", "de_DE", thursdayNoon, 7 * hour, "in 7 Stunden"},
                      RelativeCase{"past25h", "de_DE", thursdayNoon, -25 * hour, "gestern"},
                      RelativeCase{"future25h", "de_DE", thursdayNoon, 25 * hour, "morgen"},
                      RelativeCase{"past48h", "de_DE", thursdayNoon, -48 * hour, "vorgestern"},
                      RelativeCase{"future36h", "de_DE", thursdayNoon, 36 * hour, "übermorgen"},
                      RelativeCase{"past3days", "de_DE", thursdayNoon, -3 * day, "vor 3 Tagen"},
                      RelativeCase{"future3days", "de_DE", thursdayNoon, 3 * day, "in 3 Tagen"},
                      RelativeCase{"past8days", "de_DE", thursdayNoon, -8 * day, "letzte Woche"},
                      RelativeCase{"future8days", "de_DE", thursdayNoon, 8 * day, "nächste Woche"},
                      RelativeCase{"past40days", "de_DE", thursdayNoon, -40 * day, "letzten Monat"},
                      RelativeCase{"future40days", "de_DE", thursdayNoon, 40 * day, "nächsten Monat"},
                      RelativeCase{"past400days", "de_DE", thursdayNoon, -400 * day, "letztes Jahr"},
                      RelativeCase{"future400days", "de_DE", thursdayNoon, 400 * day, "nächstes Jahr"},
                      RelativeCase{"past3years", "de_DE", thursdayNoon, -3 * 365 * day, "vor 3 Jahren"}),
    Testing::RowName());

// The Arabic rows check the plural form for 7 hours in the locale's own digits, and a named phrase
// rather than a count at 48 hours back.
INSTANTIATE_TEST_SUITE_P(
    Arabic, RelativeDateFormatterTest,
    ::testing::Values(RelativeCase{"past7h", "ar", thursdayNoon, -7 * hour, "قبل ٧ ساعات"},
                      RelativeCase{"past48h", "ar", thursdayNoon, -48 * hour, "أول أمس"}),
    Testing::RowName());

} // namespace
