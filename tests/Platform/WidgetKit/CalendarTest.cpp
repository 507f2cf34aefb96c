/*
 * Tests Calendar::dateByAddingHours, which adds hours as exact elapsed seconds, 3600 per hour, to
 * a Date. It gives nullopt for NaN, infinity and values far outside its range, and it accepts
 * results up to each end of the range but not a second beyond.
 */
#include "Platform/WidgetKit/Calendar.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Platform {
namespace {

TEST(Calendar, addsHoursAsElapsedTimeKeepingEveryBit)
{
    const Calendar calendar = Calendar::current();
    // The inputs include fractions, a negative value and 1e-9. EXPECT_EQ requires the result to
    // equal seconds + 3600 exactly, with no rounding.
    for (const double seconds : {0.0, 750000000.123456789, -978307200.5, 1e-9, 86400.5}) {
        EXPECT_EQ(calendar.dateByAddingHours(1, Date{seconds}), Date{seconds + 3600}) << seconds;
        EXPECT_EQ(calendar.dateByAddingHours(-2, Date{seconds}), Date{seconds - 7200}) << seconds;
    }
}

TEST(Calendar, yieldsNoDateOutsideItsRange)
{
    const Calendar calendar = Calendar::current();
    for (const double seconds : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        EXPECT_EQ(calendar.dateByAddingHours(1, Date{seconds}), std::nullopt) << seconds;
    }
}

TEST(Calendar, reachesTheEndsOfItsRangeAndNoFurther)
{
    const Calendar calendar = Calendar::current();
    const Date latest = Date::fromUnixSeconds(183882168921600.0);
    const Date earliest = Date::fromUnixSeconds(-184303902528000.0);
    EXPECT_EQ(calendar.dateByAddingHours(1, latest.addingSeconds(-3600)), latest);
    // Adding one hour to latest - 3599 would land one second past the end, so no date is given.
    EXPECT_EQ(calendar.dateByAddingHours(1, latest.addingSeconds(-3599)), std::nullopt);
    // The start is already past the end, and that alone gives no date, although the result, latest
    // - 3599, would lie inside the range.
    EXPECT_EQ(calendar.dateByAddingHours(-1, latest.addingSeconds(1)), std::nullopt);
    EXPECT_EQ(calendar.dateByAddingHours(-1, earliest.addingSeconds(3600)), earliest);
    EXPECT_EQ(calendar.dateByAddingHours(-1, earliest.addingSeconds(3599)), std::nullopt);
}

} // namespace
} // namespace Platform
