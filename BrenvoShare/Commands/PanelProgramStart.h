#pragma once

#include <QString>

namespace BrenvoShare {

// Whether the environment names a display the panel can open on: Qt's platform chosen
// explicitly, an X display or a Wayland display.
bool hasDisplayForPanel();

// Where the panel program `name` is: beside the running program in the build tree, in
// libexec/brenvo once installed.
QString panelProgramPath(const QString& name);

// Replaces this process with the panel program `name`, given the same arguments, environment,
// working folder and standard streams. Returns only when that fails, with the reason.
QString startPanelProgram(const QString& name, char** argv);

} // namespace BrenvoShare
