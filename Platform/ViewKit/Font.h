#pragma once

#include "Platform/Base/EnumNames.h"

namespace Platform {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// The weights' names in the view tree.
inline constexpr auto fontWeightNames = enumNames<FontWeight>({
    {FontWeight::ultraLight, "ultraLight"},
    {FontWeight::thin, "thin"},
    {FontWeight::light, "light"},
    {FontWeight::regular, "regular"},
    {FontWeight::medium, "medium"},
    {FontWeight::semibold, "semibold"},
    {FontWeight::bold, "bold"},
    {FontWeight::heavy, "heavy"},
    {FontWeight::black, "black"},
});

// The interface font at a size in points and a weight. The family is chosen by the renderer
// (Inter, else the desktop's font); a view only says how big and how heavy.
//
//     Text(u"12 due"_s).font(Font::system(32, FontWeight::semibold).monospacedDigit())
struct Font
{
    double size = 13;
    FontWeight weight = FontWeight::regular;
    // Every digit takes the same advance, so changing numbers do not shift sideways.
    bool monospacedDigits = false;

    static Font system(double size, FontWeight weight = FontWeight::regular)
    {
        return Font{size, weight, false};
    }

    // The platform's body text font.
    static Font body() { return system(13); }

    Font monospacedDigit() const
    {
        Font font = *this;
        font.monospacedDigits = true;
        return font;
    }

    // The same font at `factor` times its size.
    Font scaled(double factor) const
    {
        Font font = *this;
        font.size *= factor;
        return font;
    }

    bool operator==(const Font&) const = default;
};

} // namespace Platform
