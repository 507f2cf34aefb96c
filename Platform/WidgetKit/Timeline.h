#pragma once

#include "Platform/WidgetKit/TimelineEntry.h"
#include "Platform/WidgetKit/TimelineReloadPolicy.h"

#include <QList>

namespace Platform {

// The entries a provider hands the host, in date order, and when to ask for the next timeline.
template <TimelineEntry Entry> struct Timeline
{
    QList<Entry> entries;
    TimelineReloadPolicy policy;

    friend bool operator==(const Timeline&, const Timeline&) = default;
};

} // namespace Platform
