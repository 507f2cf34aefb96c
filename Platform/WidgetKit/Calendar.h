#pragma once

#include "Platform/Base/Date.h"

#include <optional>

namespace Platform {

// Calendar arithmetic in the user's current calendar. Pure: elapsed time is the same in every
// calendar and time zone.
class Calendar
{
public:
    static Calendar current() { return Calendar(); }

    // The date hours hours after date (before it when hours is negative), as elapsed time. None
    // when date is not finite or either date lies outside the calendar's range (about 5.8
    // million years either side of 1970).
    std::optional<Date> dateByAddingHours(int hours, Date date) const;

private:
    Calendar() = default;
};

} // namespace Platform
