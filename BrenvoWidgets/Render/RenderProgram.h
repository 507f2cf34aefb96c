#pragma once

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "BrenvoWidgets/Render/RenderOptions.h"
#include "Platform/WidgetHost/StaticConfiguration.h"

#include <QByteArray>

namespace BrenvoWidgets {

// The bytes of one widget drawn as `options` say: the entry of the requested kind (the first
// entry of a timeline), laid out at the widget's first family size in the options' appearance and
// the user's reading direction, as PNG (size x scale pixels), SVG (in points) or the JSON tree.
// Needs a QGuiApplication.
QByteArray renderWidget(const Platform::StaticConfiguration& widget, const RenderOptions& options);

// `brenvo-widgets render` with the arguments after "render" (see renderCommand): writes one file
// per widget (named after its kind, in the folder -o names or the current folder; with --kind,
// -o names the file) and prints the path of each file written. Reads the stored snapshot once
// for all widgets. Draws offscreen, making a QGuiApplication if there is none: no display is
// needed. Exit status 1 when a file cannot be written; throws UsageError for wrong arguments.
int runRender(const QStringList& arguments, CommandEnvironment& environment);

} // namespace BrenvoWidgets
