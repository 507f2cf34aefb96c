#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"
#include "Platform/Base/Date.h"

#include <optional>

namespace BrenvoWidgets {

// When ContentState::classify(snapshot, ·) next gives another state than at `date`: the moment a
// current snapshot turns stale, or a stale one expires. None when the state stays as it is: an
// expired snapshot, no snapshot, or an updatedAt that is not finite. Pure.
std::optional<Platform::Date> nextContentStateChange(const std::optional<WidgetSnapshot>& snapshot,
                                                     Platform::Date date);

} // namespace BrenvoWidgets
