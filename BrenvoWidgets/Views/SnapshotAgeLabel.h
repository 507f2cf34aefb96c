#pragma once

#include "Platform/Base/Date.h"
#include "Platform/ViewKit/View.h"

namespace BrenvoWidgets {

// The small line that marks figures from a stale snapshot: a clock and "Updated
// 7 hours ago", in the muted grey, on one line (a long phrase is truncated,
// never wrapped).
struct SnapshotAgeLabel
{
    Platform::Date updatedAt;

    // The age is measured at `now`, the moment the view is built.
    Platform::View body(Platform::Date now) const;
};

} // namespace BrenvoWidgets
