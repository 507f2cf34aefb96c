#include "BrenvoWidgets/Window/DesktopBackdrop.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace BrenvoWidgets::DesktopBackdrop {

using Platform::Appearance;

namespace {

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

// Light: a dusk-blue wallpaper, several times darker than the light widgets (about 4:1). Dark: a
// slate wallpaper lighter than the dark widgets, so they read as dark panels laid on it (a
// wallpaper darker than #323232 could not differ from it by much).
QColor wallpaperStart(Appearance appearance)
{
    return appearance == Appearance::light ? QColor(0x3F, 0x5E, 0x96) : QColor(0x65, 0x72, 0x8A);
}

QColor wallpaperEnd(Appearance appearance)
{
    return appearance == Appearance::light ? QColor(0x5A, 0x4C, 0x8C) : QColor(0x56, 0x61, 0x7B);
}

QColor focusRingColor(Appearance appearance)
{
    return appearance == Appearance::light ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF2, 0xF5, 0xFA);
}

void paintWallpaper(QPainter& painter, const QRectF& area, Appearance appearance)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, wallpaperStart(appearance));
    gradient.setColorAt(1, wallpaperEnd(appearance));
    painter.fillRect(area, gradient);
}

void paintWidgetFrame(QPainter& painter, const QRectF& widget, double cornerRadius, Appearance appearance)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A soft shadow a little below the widget: growing rounded rectangles of falling alpha.
    for (int step = 1; step <= 4; ++step) {
        painter.setBrush(QColor(0, 0, 0, 16 - 3 * step));
        painter.drawPath(roundedRect(widget.adjusted(-step, -step + 2, step, step + 2), cornerRadius + step));
    }
    const QColor hairline = appearance == Appearance::light ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 46);
    painter.setPen(QPen(hairline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(widget.adjusted(-0.5, -0.5, 0.5, 0.5), cornerRadius + 0.5));
    painter.restore();
}

void paintFocusRing(QPainter& painter, const QRectF& widget, double cornerRadius, Appearance appearance)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = focusRingGap + focusRingWidth / 2;
    painter.setPen(QPen(focusRingColor(appearance), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(widget.adjusted(-inset, -inset, inset, inset), cornerRadius + inset));
    painter.restore();
}

} // namespace BrenvoWidgets::DesktopBackdrop
