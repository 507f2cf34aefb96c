#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include <QString>
#include <QStringList>

namespace BrenvoWidgets {

// The path of one of brenvo-widgets' helpers (the program brenvo-widgets-show, the module
// brenvo-widgets-render.so): beside the running program (the build tree), else in the libexec
// folder of the installed layout.
QString helperProgramPath(const QString& name);

// Replaces this process with the helper `name`, started with `arguments`; what it prints and its
// exit status become the command's. Returns only when the helper cannot be started, after saying
// why on err ("brenvo-widgets COMMAND: Could not start PATH: reason."), with exit status 1.
int handOverToHelper(const QString& command, const QString& name, const QStringList& arguments,
                     CommandEnvironment& environment);

} // namespace BrenvoWidgets
