#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace Testing {

// The opaque colour a translucent foreground gives drawn over an opaque background, blended in
// sRGB as QPainter draws it.
inline QColor drawnOver(const QColor& foreground, const QColor& background)
{
    const float alpha = foreground.alphaF();
    const auto blended = [alpha](float front, float back) { return alpha * front + (1 - alpha) * back; };
    return QColor::fromRgbF(blended(foreground.redF(), background.redF()),
                            blended(foreground.greenF(), background.greenF()),
                            blended(foreground.blueF(), background.blueF()));
}

// WCAG 2's contrast ratio of a colour drawn over an opaque background: 1 for equal colours, 21
// for black on white. Written apart from the product's own measure, so that tests of colours the
// product chose for their contrast do not grade it by its own rule.
inline double contrastRatio(const QColor& foreground, const QColor& background)
{
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    const double front = luminance(drawnOver(foreground, background));
    const double back = luminance(background);
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

} // namespace Testing
