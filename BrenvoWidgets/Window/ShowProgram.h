#pragma once

namespace BrenvoWidgets {

// The program behind `brenvo-widgets show`: a desktop window with every widget of the bundle,
// kept up to date (at each reload date, and as soon as the snapshot in the app group's shared defaults
// changes), in the desktop's light or dark appearance and the user's reading direction; a click on a widget
// opens its link with the desktop's URL handler. Runs until the window is closed and returns the exit status:
// 0 then, 2 for arguments it does not take or when there is no desktop session to show the window on.
int runShowProgram(int argc, char** argv);

} // namespace BrenvoWidgets
