#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include <QString>
#include <QStringList>

namespace BrenvoWidgets {

// The entry point of the drawing module brenvo-widgets-render.so, exported as
// "brenvoWidgetsRender": runs `render` with the arguments after its name (wrong usage reported
// as runWidgetsCommand reports it), reading its strings from translationsDirectory. Needs no
// QCoreApplication; makes its own QGuiApplication.
using RenderModuleEntry = int(const QStringList& arguments, CommandEnvironment& environment,
                              const QString& translationsDirectory);

// Loads the drawing module (beside this program, else in the helpers' folder; see
// helperProgramPath) and runs `render` in this process, so that Qt Core, ICU and SQLite start
// once; returns the command's exit status. Call it before any QCoreApplication exists. When the
// module cannot be loaded, says why on err ("brenvo-widgets render: Could not load PATH:
// reason.") and returns 1.
int runRenderModule(const QStringList& arguments, CommandEnvironment& environment);

} // namespace BrenvoWidgets
