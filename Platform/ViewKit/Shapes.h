#pragma once

#include "Platform/ViewKit/ViewNode.h"

#include <QPainterPath>
#include <QRectF>

namespace Platform {

// The outline of a rounded rectangle. Continuous corners start easing in 1.528 radii before the
// corner and follow a curve whose curvature grows smoothly (no kink where side meets arc);
// circular corners are quarter circles. The radius is reduced so opposite corners never overlap.
QPainterPath roundedRectanglePath(const QRectF& rect, double cornerRadius, RoundedCornerStyle style);

} // namespace Platform
