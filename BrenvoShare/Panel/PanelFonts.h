#pragma once

#include <QFont>

namespace BrenvoShare {

// The desktop's system font at the panel's sizes. The panel is drawn in points relative to a
// 13-point body text, so a size of 13 gives the desktop's own font size and 11 a smaller one in
// the same proportion.
namespace PanelFonts {

inline constexpr qreal bodySize = 13;

// The system font at `points` (relative to the 13-point body) and `weight`.
QFont systemFont(qreal points, QFont::Weight weight = QFont::Normal);

// A font for figures that line up: the system font when all its digits are equally wide, else
// the desktop's fixed-width font at the same size.
QFont monospacedDigitFont(qreal points);

// Whether every digit of `font` has the same advance.
bool hasMonospacedDigits(const QFont& font);

} // namespace PanelFonts

} // namespace BrenvoShare
