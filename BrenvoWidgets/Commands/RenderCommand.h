#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "render [--kind KIND] [--request placeholder|snapshot|timeline] [--preview] [--appearance
// light|dark] [--scale N] [--format png|svg|tree] [-o PATH]": hands the arguments over to the
// program brenvo-widgets-render, which draws the widgets (see runRender). Drawing needs Qt Gui,
// which the other commands never load. Replaces this process; returns only when the program
// cannot be started (exit status 1, with the reason).
WidgetsCommand renderCommand();

// The name of the command, which brenvo-widgets-render takes as its first argument.
inline constexpr QLatin1String renderCommandName{"render"};

} // namespace BrenvoWidgets
