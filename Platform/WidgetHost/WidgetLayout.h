#pragma once

#include "Platform/ViewKit/LaidOutNode.h"
#include "Platform/ViewKit/ViewLayout.h"
#include "Platform/WidgetHost/WidgetContent.h"
#include "Platform/WidgetKit/WidgetFamily.h"

#include <QString>

namespace Platform {

// Lays a widget's content out the way the desktop shows it: the whole widget is
// the family's size, filled with the container background; the content is
// offered the size inside the content margin on every side. `request.size` is
// ignored; the appearance, direction and text measurer are taken from it. The
// root carries the content's widget link, so a click anywhere on the widget
// opens it. Pure; safe on any thread once a QGuiApplication exists.
LaidOutNode layoutWidget(const WidgetContent& content, WidgetFamily family, LayoutRequest request);

// What assistive technologies read for a laid-out widget: the label of its
// accessibility elements, and the texts of every exposed text or label outside
// them, in drawing order, joined by ", ". Hidden views are skipped.
QString accessibilityDescription(const LaidOutNode& root);

} // namespace Platform
