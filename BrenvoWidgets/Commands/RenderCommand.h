#pragma once

#include "BrenvoWidgets/Commands/RenderOptions.h"
#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "Platform/WidgetHost/StaticConfiguration.h"

#include <QByteArray>

namespace BrenvoWidgets {

// The bytes of one widget drawn as `options` say: the entry of the requested kind (the first
// entry of a timeline), laid out at the widget's first family size in the options' appearance and
// the user's reading direction, as PNG (size x scale pixels), SVG (in points) or the JSON tree.
// Needs a QGuiApplication.
QByteArray renderWidget(const Platform::StaticConfiguration& widget, const RenderOptions& options);

// "render [--kind KIND] [--request placeholder|snapshot|timeline] [--preview] [--appearance
// light|dark] [--scale N] [--format png|svg|tree] [-o PATH]": writes one file per widget (named
// after its kind, in the folder -o names or the current folder; with --kind, -o names the file)
// and prints the path of each file written. Draws offscreen: no display is needed. Exit status 1
// when a file cannot be written.
WidgetsCommand renderCommand();

} // namespace BrenvoWidgets
