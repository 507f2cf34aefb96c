#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

// "render [--kind KIND] [--request placeholder|snapshot|timeline] [--preview] [--appearance
// light|dark] [--scale N] [--format png|svg|tree] [-o PATH]": runs the drawing module
// brenvo-widgets-render.so, which draws the widgets (see runRender), in this process. Drawing
// needs Qt Gui, which the other commands never load. Exit status 1, with the reason, when the
// module cannot be loaded.
WidgetsCommand renderCommand();

// The name of the command.
inline constexpr QLatin1String renderCommandName{"render"};

} // namespace BrenvoWidgets
