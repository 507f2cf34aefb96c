#pragma once

#include "Platform/Base/Date.h"

#include <concepts>

namespace Platform {

// What the host needs of a timeline entry: the date from which it applies. An entry supplies no
// relevance of its own.
template <typename Entry>
concept TimelineEntry = std::copy_constructible<Entry> && requires(const Entry& entry)
{
    {
        entry.date
        } -> std::convertible_to<Date>;
};

} // namespace Platform
