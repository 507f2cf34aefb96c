/*
 * Checks RelativeDateFormatter phrases for dates at set distances from a fixed now, one test per
 * row, named by the row's name field. Each row's now is parsed as UTC, moved by the row's distance
 * in seconds, and formatted against that same now with a UTC formatter.
 */
#include "Platform/Foundation/RelativeDateFormatter.h"

#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Platform::Date;

// Seconds in a minute, an hour and a day, so distances read as multiples.
constexpr double minute = 60;
constexpr double hour = 60 * minute;
constexpr double day = 24 * hour;

// One row: a name for test output, the locale, now, the distance and the expected phrase.
struct RelativeCase
{
    const char* name;
    const char* locale;
    const char* now; // ISO 8601, UTC
    double distance; // seconds from now to the date; negative is past
    const char* text;
};

void PrintTo(const RelativeCase& row, std::ostream* stream)
{
    *stream << row.name;
}

// setTimeZone keeps the parsed date and time and marks them UTC, so text with no offset is not
// read as local time.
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
    // The time zone decides where the day boundaries fall for yesterday, tomorrow and day counts.
    const Platform::RelativeDateFormatter formatter(Platform::Locale(QString::fromLatin1(row.locale)),
                                                    QTimeZone::utc());
    const Date now = utc(row.now);
    // addingSeconds takes fractional seconds, as the 0.4 and 59.5-minute rows need.
    EXPECT_EQ(formatter.string(now.addingSeconds(row.distance), now), QString::fromUtf8(row.text));
}

// Thursday 2021-06-10 12:00 GMT, the platform's reference table.
constexpr const char* thursdayNoon = "2021-06-10T12:00:00";

// Under half a second either way is now; seconds, minutes and hours round to nearest, so 90 s
// gives 2 minutes and 59.5 minutes gives 1 hour. Once hours round to 24, calendar days count: from
// noon, 36 hours back is Wednesday midnight, yesterday, while 36 hours ahead is Saturday midnight,
// in 2 days. The last row goes 25 hours back from 00:30 to Tuesday 23:30, two days earlier. Eight
// days, 40 days and 400 days give last or next week, month and year.
INSTANTIATE_TEST_SUITE_P(
    English, RelativeDateFormatterTest,
    ::testing::Values(RelativeCase{"zero", "en_US", thursdayNoon, 0, "now"},
                      RelativeCase{"pastUnderHalfSecond", "en_US", thursdayNoon, -0.4, "now"},
                      RelativeCase{"futureUnderHalfSecond", "en_US", thursdayNoon, 0.4, "now"},
                      RelativeCase{"past30s", "en_US", thursdayNoon, -30, "30 seconds ago"},
                      RelativeCase{"future30s", "en_US", thursdayNoon, 30, "in 30 seconds"},
                      RelativeCase{"past90s", "en_US", thursdayNoon, -90, "2 minutes ago"},
                      RelativeCase{"future90s", "en_US", thursdayNoon, 90, "in 2 minutes"},
                      RelativeCase{"past45min", "en_US", thursdayNoon, -45 * minute, "45 minutes ago"},
                      RelativeCase{"future45min", "en_US", thursdayNoon, 45 * minute, "in 45 minutes"},
                      RelativeCase{"past59min30s", "en_US", thursdayNoon, -59.5 * minute, "1 hour ago"},
                      RelativeCase{"past1h30min", "en_US", thursdayNoon, -1.5 * hour, "2 hours ago"},
                      RelativeCase{"future1h30min", "en_US", thursdayNoon, 1.5 * hour, "in 2 hours"},
                      RelativeCase{"past7h", "en_US", thursdayNoon, -7 * hour, "7 hours ago"},
                      RelativeCase{"future7h", "en_US", thursdayNoon, 7 * hour, "in 7 hours"},
                      RelativeCase{"past23h", "en_US", thursdayNoon, -23 * hour, "23 hours ago"},
                      RelativeCase{"future23h", "en_US", thursdayNoon, 23 * hour, "in 23 hours"},
                      RelativeCase{"past23h30min", "en_US", thursdayNoon, -23.5 * hour, "yesterday"},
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
                      RelativeCase{"past25hFromHalfPastMidnight", "en_US", "2021-06-10T00:30:00", -25 * hour,
                                   "2 days ago"}));

} // namespace
