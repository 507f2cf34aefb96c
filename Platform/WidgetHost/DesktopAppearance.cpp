/*
 * Chooses the light or dark appearance, preferring the colour scheme Qt's style hints report and
 * falling back to the palette.
 */
#include "Platform/WidgetHost/DesktopAppearance.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace Platform {

Appearance desktopAppearance(const QPalette& palette)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (const QStyleHints* hints = QGuiApplication::styleHints()) {
        switch (hints->colorScheme()) {
        case Qt::ColorScheme::Dark:
            return Appearance::dark;
        case Qt::ColorScheme::Light:
            return Appearance::light;
        default:
            break;
        }
    }
#endif
    // Lightness runs from 0 to 255, so a window colour of lightness 127 counts as dark and 128 as
    // light.
    return palette.color(QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
}

} // namespace Platform
