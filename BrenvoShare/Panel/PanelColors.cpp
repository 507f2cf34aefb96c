/*
 * Derives the panel's named colours from the palette's Active group. It reads the dark appearance
 * from whether the window is darker than its text, and passes the error and warning colours
 * through withContrast.
 */
#include "BrenvoShare/Panel/PanelColors.h"

#include "BrenvoShare/Panel/ColorContrast.h"

namespace BrenvoShare {

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

PanelColors PanelColors::fromPalette(const QPalette& palette)
{
    PanelColors colors;
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    // Dark means light text on a darker window.
    colors.isDark = window.lightnessF() < text.lightnessF();
    colors.label = text;
    // Secondary text is the label colour, lighter in the light appearance and dimmer in the dark.
    colors.secondaryLabel = withAlpha(text, colors.isDark ? 0.55 : 0.5);
    colors.placeholder = palette.color(QPalette::Active, QPalette::PlaceholderText);
    colors.separator = palette.color(QPalette::Active, QPalette::Mid);
    colors.textBackground = palette.color(QPalette::Active, QPalette::Base);
    colors.orange = colors.isDark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xFF, 0x95, 0x00);
    // withContrast returns an opaque colour, so the translucent secondary label becomes a solid
    // colour blended over the window.
    colors.errorText = withContrast(colors.secondaryLabel, window, readableContrast);
    colors.warningText = withContrast(colors.orange, window, readableContrast);
    return colors;
}

} // namespace BrenvoShare
