#pragma once

#include "BrenvoWidgets/Snapshot/WidgetMessageView.h"
#include "Platform/ViewKit/View.h"

namespace BrenvoWidgets {

// The message drawn: its symbol in the top leading corner, and in the bottom leading corner
// "Brenvo" over the call to action. Sets no accessibility properties of its own, so the texts are
// read as they stand.
Platform::View widgetMessageBody(const WidgetMessageView& message);

} // namespace BrenvoWidgets
