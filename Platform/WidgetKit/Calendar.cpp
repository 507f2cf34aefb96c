#include "Platform/WidgetKit/Calendar.h"

#include <cmath>

namespace Platform {

namespace {

// The range of ICU's calendars in milliseconds since 1970, ends included; what lies outside it no
// calendar can show.
constexpr double earliestMilliseconds = -184303902528000000.0;
constexpr double latestMilliseconds = 183882168921600000.0;

bool inCalendarRange(double milliseconds)
{
    return milliseconds >= earliestMilliseconds && milliseconds <= latestMilliseconds;
}

} // namespace

std::optional<Date> Calendar::dateByAddingHours(int hours, Date date) const
{
    // Elapsed hours are the same in every calendar and time zone, so no calendar is made for
    // them (making one loads the time zone data, a megabyte touched for one addition).
    const double start = date.unixSeconds() * 1000.0;
    const double end = start + hours * 3'600'000.0;
    if (!std::isfinite(start) || !inCalendarRange(start) || !inCalendarRange(end)) {
        return std::nullopt;
    }
    return date.addingSeconds(hours * 3600.0);
}

} // namespace Platform
