#pragma once

#include "Platform/ViewKit/Color.h"
#include "Platform/ViewKit/Geometry.h"
#include "Platform/ViewKit/LaidOutNode.h"
#include "Platform/ViewKit/TextMeasurer.h"
#include "Platform/ViewKit/View.h"

#include <QSizeF>

namespace Platform {

// What a view is laid out for: the size it is given (in points), the appearance its colours
// resolve in, the reading direction, and how text is measured.
struct LayoutRequest
{
    QSizeF size;
    Appearance appearance = Appearance::light;
    LayoutDirection layoutDirection = LayoutDirection::leftToRight;
    // Not owned; null measures with the interface fonts (QtTextMeasurer::shared()).
    const TextMeasurer* measurer = nullptr;
};

// Lays `view` out in a frame of request.size at the origin: the view is offered that size and
// answers; a view that answers smaller is centred in it, as a widget's content is. The result's
// root frame is the view's own. Pure and reentrant: safe on any thread (with Qt fonts, once a
// QGuiApplication exists).
//
// The model: a parent proposes a size, the child answers the size it takes, and the parent places
// it. Stacks subtract their spacing, then offer space to children in order of layout priority and
// then least flexible first (flexibility: the length answered to an infinite proposal minus the
// length answered to a zero one), each an equal share of what is left; then they place the
// children in their own order and align them across.
LaidOutNode layoutView(const View& view, const LayoutRequest& request);

} // namespace Platform
