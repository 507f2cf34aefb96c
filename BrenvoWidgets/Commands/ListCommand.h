#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "list [--json]": the bundle's widgets in bundle order, as text (kind, display name and families,
// the description on the next line) or as a JSON array of objects with "kind", "displayName",
// "description" and "families".
WidgetsCommand listCommand();

} // namespace BrenvoWidgets
