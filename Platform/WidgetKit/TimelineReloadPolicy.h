#pragma once

#include "Platform/Base/Date.h"

#include <optional>

namespace Platform {

// When the host asks a provider for its next timeline.
class TimelineReloadPolicy
{
public:
    enum class Kind { atEnd, after, never };

    // After the last entry's date has passed.
    static TimelineReloadPolicy atEnd() { return TimelineReloadPolicy(Kind::atEnd, std::nullopt); }
    // Once date has passed; the host may ask later, never earlier.
    static TimelineReloadPolicy after(Date date) { return TimelineReloadPolicy(Kind::after, date); }
    // Only when the host is told to reload.
    static TimelineReloadPolicy never() { return TimelineReloadPolicy(Kind::never, std::nullopt); }

    Kind kind() const { return m_kind; }
    // The date of after(); none for the other kinds.
    std::optional<Date> date() const { return m_date; }

    friend bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;

private:
    TimelineReloadPolicy(Kind kind, std::optional<Date> date) : m_kind(kind), m_date(date) {}

    Kind m_kind;
    std::optional<Date> m_date;
};

} // namespace Platform
