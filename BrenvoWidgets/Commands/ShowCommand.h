#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "show": hands over to the program brenvo-widgets-show, which keeps both widgets in a desktop
// window. It is a program of its own so that the other commands never load the desktop widget
// toolkit and stay within a widget extension's memory. Returns only when the program cannot be
// started (exit status 1, with the reason).
WidgetsCommand showCommand();

} // namespace BrenvoWidgets
