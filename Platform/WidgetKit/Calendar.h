#pragma once

#include "Platform/Foundation/Date.h"

#include <optional>

namespace Platform {

// Calendar arithmetic in the user's current calendar: the default locale's calendar in the
// process's time zone.
class Calendar
{
public:
    static Calendar current() { return Calendar(); }

    // The date hours hours after date (before it when hours is negative), as elapsed time. None
    // when date is not finite or the result lies outside the calendar's range (some million
    // years either side of now).
    std::optional<Date> dateByAddingHours(int hours, Date date) const;

private:
    Calendar() = default;
};

} // namespace Platform
