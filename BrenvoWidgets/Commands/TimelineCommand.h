#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "timeline [--kind KIND] [--preview] [--json]": asks each widget's provider for its timeline
// and prints its entries and reload date.
WidgetsCommand timelineCommand();

} // namespace BrenvoWidgets
