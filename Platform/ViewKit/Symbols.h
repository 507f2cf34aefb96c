#pragma once

#include "Platform/ViewKit/Font.h"

#include <QChar>
#include <QPainterPath>
#include <QString>
#include <optional>

namespace Platform {

// Symbol images by their platform names: "flame.fill", "clock", "checkmark.circle.fill",
// "arrow.clockwise", "arrow.up.forward.app", "exclamationmark.triangle.fill". They are glyphs of
// the Material Icons font (fonts-material-design-icons-iconfont), so they stay crisp at any scale,
// with simple vector outlines of our own when that font is missing.
namespace Symbols {

// A symbol image is a square this many times its font's size, so that its drawn body (the icon
// font leaves a margin around each glyph) is about as tall as the font's capitals and digits.
inline constexpr double sizeRatio = 1.2;

inline double side(const Font& font)
{
    return font.size * sizeRatio;
}

// Whether the symbol points the reading way ("forward"), so right-to-left draws it mirrored.
bool pointsForward(const QString& name);

// The icon-font code point of a symbol, or nothing for a name we do not know.
std::optional<char32_t> codePoint(const QString& name);

// The symbol's outline in a 24 x 24 box, for drawing without the icon font; an unknown name gives
// a rounded square.
QPainterPath fallbackPath(const QString& name);

// The icon font's family name.
QString fontFamily();

} // namespace Symbols

} // namespace Platform
