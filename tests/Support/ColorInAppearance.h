#pragma once

#include "Platform/ViewKit/Color.h"

#include <QColor>

namespace Testing {

// The value of `color` for `appearance` with its alpha, as drawn pixels and the contrast checks
// take it.
inline QColor colorIn(const Platform::Color& color, Platform::Appearance appearance)
{
    QColor value = QColor::fromRgb(color.rgb(appearance));
    value.setAlphaF(static_cast<float>(color.alpha(appearance)));
    return value;
}

} // namespace Testing
