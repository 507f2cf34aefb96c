#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "snapshot [--kind KIND] [--preview] [--json]": asks each widget's provider for a snapshot
// entry (the sample, in a preview without a stored record) and prints it.
WidgetsCommand snapshotCommand();

} // namespace BrenvoWidgets
