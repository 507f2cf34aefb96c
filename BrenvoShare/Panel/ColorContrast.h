#pragma once

#include <QColor>

namespace BrenvoShare {

// The contrast of text against its background as accessibility guidelines (WCAG 2) measure it:
// from 1 (the same colour) to 21 (black on white). A translucent foreground is measured as
// drawn, blended over the background.
qreal contrastRatio(const QColor& foreground, const QColor& background);

// `color` (made opaque over `background`) when it reaches `ratio` against `background`; else the
// same colour moved toward black on a light background, or white on a dark one, just far enough.
QColor withContrast(const QColor& color, const QColor& background, qreal ratio);

} // namespace BrenvoShare
