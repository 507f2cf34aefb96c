#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "Platform/Base/Date.h"
#include "Platform/ViewKit/View.h"

namespace BrenvoWidgets {

// The small streak widget: the flame and the streak at the top leading corner,
// and at the bottom the due count in large figures, or a check mark with "All
// caught up"; a stale snapshot adds the age line, an expired or missing one
// shows a message instead. One layout for any size; a click anywhere opens the
// today link.
struct StreakWidgetView
{
    BrenvoEntry entry;

    // Freshness is judged at the entry's date; the age line and the spoken
    // summary measure the age at `now`, the moment the view is built.
    Platform::View body(Platform::Date now = Platform::Date::now()) const;
};

} // namespace BrenvoWidgets
