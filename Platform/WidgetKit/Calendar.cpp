#include "Platform/WidgetKit/Calendar.h"

#include <cmath>
#include <memory>
#include <unicode/calendar.h>

namespace Platform {

std::optional<Date> Calendar::dateByAddingHours(int hours, Date date) const
{
    if (!std::isfinite(date.secondsSinceReferenceDate)) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // A lenient calendar pins an out-of-range time to its limit; a strict one reports it.
    calendar->setLenient(false);
    const UDate start = date.unixSeconds() * 1000.0;
    calendar->setTime(start, status);
    calendar->add(UCAL_HOUR, hours, status);
    const UDate end = calendar->getTime(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Adding the calendar's difference rather than converting its milliseconds back keeps every
    // bit of the seconds the date had.
    return date.addingSeconds((end - start) / 1000.0);
}

} // namespace Platform
