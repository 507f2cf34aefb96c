#pragma once

#include "Platform/ViewKit/Color.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace BrenvoWidgets::DesktopBackdrop {

// The look of a desktop behind widgets, in either appearance: a wallpaper, widgets lifted off it
// by a shadow and edged by a hairline, and a ring around the widget that has the keyboard focus.
// The wallpaper keeps a clear contrast with the widgets' background (the window background
// colour) in both appearances, and the ring with the wallpaper.

// The wallpaper's colours at its top-left and bottom-right corners.
QColor wallpaperStart(Platform::Appearance appearance);
QColor wallpaperEnd(Platform::Appearance appearance);
QColor focusRingColor(Platform::Appearance appearance);

void paintWallpaper(QPainter& painter, const QRectF& area, Platform::Appearance appearance);

// Around and under a widget drawn at `widget` with rounded corners of `cornerRadius`.
void paintWidgetFrame(QPainter& painter, const QRectF& widget, double cornerRadius,
                      Platform::Appearance appearance);
void paintFocusRing(QPainter& painter, const QRectF& widget, double cornerRadius,
                    Platform::Appearance appearance);

// The focus ring's line starts `focusRingGap` outside the widget.
inline constexpr double focusRingGap = 2;
inline constexpr double focusRingWidth = 3;

} // namespace BrenvoWidgets::DesktopBackdrop
