#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"
#include "Platform/Base/Date.h"
#include "Platform/WidgetKit/TimelineEntry.h"

#include <optional>

namespace BrenvoWidgets {

// One timeline entry of either widget: the moment the provider built it and the snapshot it
// loaded (or the sample, for placeholders and previews), unclassified. The views judge the
// snapshot's freshness at date.
struct BrenvoEntry
{
    Platform::Date date;
    std::optional<WidgetSnapshot> snapshot;

    friend bool operator==(const BrenvoEntry&, const BrenvoEntry&) = default;
};

static_assert(Platform::TimelineEntry<BrenvoEntry>);

} // namespace BrenvoWidgets
