/*
 * Measures contrast with the WCAG relative-luminance formula. When a colour falls short of a
 * ratio, it blends that colour toward black or white by bisection until the colour just reaches
 * the ratio.
 */
#include "BrenvoShare/Panel/ColorContrast.h"

#include <QtMath>
#include <algorithm>

namespace BrenvoShare {

namespace {

qreal linear(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor& color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

QColor mix(const QColor& from, const QColor& to, qreal amount)
{
    const auto channel = [amount](float a, float b) { return a + (b - a) * amount; };
    // fromRgbF is given no alpha, so the result is opaque whatever the inputs' alpha.
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}

QColor opaqueOver(const QColor& color, const QColor& background)
{
    // Half-transparent black over white comes out as the middle grey.
    return mix(background, color, color.alphaF());
}

qreal contrastRatio(const QColor& opaque, const QColor& background)
{
    const qreal front = luminance(opaque);
    const qreal back = luminance(background);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

} // namespace

QColor withContrast(const QColor& color, const QColor& background, qreal ratio)
{
    const QColor start = opaqueOver(color, background);
    if (contrastRatio(start, background) >= ratio) {
        return start;
    }
    const QColor end = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // Halving the way: `high` always reaches the ratio (black or white do against any background
    // that a readable palette has), `low` never does.
    qreal low = 0;
    qreal high = 1;
    for (int step = 0; step < 16; ++step) {
        const qreal middle = (low + high) / 2;
        (contrastRatio(mix(start, end, middle), background) >= ratio ? high : low) = middle;
    }
    // Sixteen halvings leave the interval narrower than 1/65536. Returning high keeps the ratio
    // met.
    return mix(start, end, high);
}

} // namespace BrenvoShare
