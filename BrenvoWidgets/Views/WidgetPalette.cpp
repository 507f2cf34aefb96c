/*
 * Each accessor keeps a function-local static, built on its first call and returned by reference;
 * each Color takes a light value and then a dark one.
 */
#include "BrenvoWidgets/Views/WidgetPalette.h"

namespace BrenvoWidgets::WidgetPalette {

using Platform::Color;

const Color& accent()
{
    static const Color color(0x0967D8, 0x66A6FF);
    return color;
}

const Color& muted()
{
    static const Color color(0x98A0A8, 0x69737D);
    return color;
}

const Color& secondaryText()
{
    static const Color color(0x68717B, 0x929CA6);
    return color;
}

const Color& primaryText()
{
    static const Color color(0x181B1F, 0xEDF0F3);
    return color;
}

const Color& dueAccent()
{
    static const Color color(0x0754B6, 0x8ABEFF);
    return color;
}

const std::array<Color, heatLevelCount>& heatLevels()
{
    // Level 0 derives from the primary colour, and levels 1 to 4 from accent() at rising opacity.
    // The five initialisers must match heatLevelCount and heatLevel's range of 0 to 4.
    static const std::array<Color, heatLevelCount> levels{
        Color::primary().opacity(0.06), accent().opacity(0.22), accent().opacity(0.32),
        accent().opacity(0.42),         accent().opacity(0.54),
    };
    return levels;
}

const Color& widgetBackground()
{
    static const Color color = Color::windowBackground();
    return color;
}

} // namespace BrenvoWidgets::WidgetPalette
