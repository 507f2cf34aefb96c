#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"
#include "Platform/ViewKit/View.h"

#include <functional>

namespace BrenvoWidgets {

// The figures of a widget, from a snapshot that is fresh enough to show and whether it is stale.
using FiguresView = std::function<Platform::View(const WidgetSnapshot& snapshot, bool isStale)>;

// What a widget shows for an entry, its snapshot judged at the entry's date: the figures of a
// current or stale snapshot, the "Try again" message for an expired one, the "Get started" message
// when there is none.
Platform::View entryContent(const BrenvoEntry& entry, const FiguresView& figures);

} // namespace BrenvoWidgets
