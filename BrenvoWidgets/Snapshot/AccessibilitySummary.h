#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"
#include "Platform/Base/Date.h"

#include <QString>

namespace BrenvoWidgets {

// The one sentence assistive technologies read for the figures of either
// widget, in the user's locale: "6-day streak. 12 cards due." or "6-day streak.
// All caught up."; a stale snapshot adds its age measured at `now` ("… Updated
// 7 hours ago.").
QString accessibilitySummary(const WidgetSnapshot& snapshot, bool isStale, Platform::Date now);

} // namespace BrenvoWidgets
