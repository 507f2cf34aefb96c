/*
 * Scales the application font by points over the 13-point body. For figures, it checks that all
 * ten digits share one advance, and otherwise falls back to the fixed-width system font.
 */
#include "BrenvoShare/Panel/PanelFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace BrenvoShare::PanelFonts {

namespace {

QFont scaled(QFont font, qreal points)
{
    // A font set in pixels reports a point size of -1, so 10 points is taken as its base. From a
    // 10-point base, 11 gives 10 × 11 / 13 ≈ 8.46 points.
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    font.setPointSizeF(base * points / bodySize);
    return font;
}

} // namespace

QFont systemFont(qreal points, QFont::Weight weight)
{
    QFont font = scaled(QApplication::font(), points);
    font.setWeight(weight);
    return font;
}

QFont monospacedDigitFont(qreal points)
{
    const QFont font = systemFont(points);
    if (hasMonospacedDigits(font)) {
        return font;
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(font.pointSizeF());
    return fixed;
}

bool hasMonospacedDigits(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(digit)), zero)) {
            return false;
        }
    }
    return true;
}

} // namespace BrenvoShare::PanelFonts
