/*
 * Builds the two named dynamic colours, and makes faded copies by scaling the alpha of each
 * appearance while keeping its RGB.
 */
#include "Platform/ViewKit/Color.h"

namespace Platform {

Color Color::primary()
{
    return Color(0x000000, 0xFFFFFF, 0.85, 0.85);
}

Color Color::windowBackground()
{
    return Color(0xECECEC, 0x323232);
}

Color Color::opacity(double factor) const
{
    return Color(m_light, m_dark, m_lightAlpha * factor, m_darkAlpha * factor);
}

} // namespace Platform
