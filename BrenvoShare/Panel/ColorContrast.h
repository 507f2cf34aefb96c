#pragma once

#include <QColor>

namespace BrenvoShare {

// `color` (made opaque over `background`) when it reaches `ratio` against `background` as
// accessibility guidelines (WCAG 2) measure contrast, from 1 (the same colour) to 21 (black on
// white); else the same colour moved toward black on a light background, or white on a dark one,
// just far enough.
QColor withContrast(const QColor& color, const QColor& background, qreal ratio);

} // namespace BrenvoShare
