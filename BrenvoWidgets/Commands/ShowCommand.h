#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include <QString>

namespace BrenvoWidgets {

// "show": hands over to the program brenvo-widgets-show beside this one, which keeps both widgets
// in a desktop window. It is a program of its own so that the other commands never load the
// desktop widget toolkit and stay within a widget extension's memory. Returns only when the
// program cannot be started (exit status 1, with the reason).
WidgetsCommand showCommand();

// The path of brenvo-widgets-show: beside the running program (the build tree), else in the
// libexec folder of the installed layout.
QString showProgramPath();

} // namespace BrenvoWidgets
