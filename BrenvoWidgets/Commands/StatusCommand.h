#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "status [--kind KIND] [--format text|waybar|i3blocks] [--watch | --next]": the widget's entry as
// one status-bar line (see StatusLine and StatusLineFormat). --watch keeps running and prints a new
// line whenever the stored snapshot changes, at the timeline's reload date and when the snapshot
// turns stale or expires; --next prints only the first such new line and ends, for hosts that can
// run a command but not read its output as it comes. Uses no display.
WidgetsCommand statusCommand();

} // namespace BrenvoWidgets
