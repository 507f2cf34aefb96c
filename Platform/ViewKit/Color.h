#pragma once

#include "Platform/Base/EnumNames.h"

#include <QRgb>

namespace Platform {

// The appearance a view is drawn in.
enum class Appearance { light, dark };

inline constexpr auto appearanceNames =
    enumNames<Appearance>({{Appearance::light, "light"}, {Appearance::dark, "dark"}});

// A dynamic colour: one value for the light appearance and one for the dark, resolved each time
// it is drawn in an appearance. Values are sRGB with an alpha; opacity() multiplies the alpha of
// both. A Color is a small immutable value, safe to share between threads.
class Color
{
public:
    // The same opaque colour in both appearances, 0xRRGGBB.
    explicit constexpr Color(QRgb rgb) : Color(rgb, rgb) {}

    // An opaque dynamic colour from its light and dark values, each 0xRRGGBB.
    constexpr Color(QRgb light, QRgb dark) : m_light(light), m_dark(dark) {}

    // The adaptive primary content colour: black in the light appearance, white in the dark one,
    // at the platform label colour's 85 % opacity.
    static Color primary();

    // The platform's window background colour in each appearance.
    static Color windowBackground();

    // The same colour with its opacity (alpha) multiplied by `factor` in both appearances.
    Color opacity(double factor) const;

    // The opaque 0xRRGGBB part and the exact opacity (0 to 1) of the value for `appearance`.
    QRgb rgb(Appearance appearance) const { return appearance == Appearance::dark ? m_dark : m_light; }
    double alpha(Appearance appearance) const
    {
        return appearance == Appearance::dark ? m_darkAlpha : m_lightAlpha;
    }

    bool operator==(const Color&) const = default;

private:
    constexpr Color(QRgb light, QRgb dark, double lightAlpha, double darkAlpha)
        : m_light(light), m_dark(dark), m_lightAlpha(lightAlpha), m_darkAlpha(darkAlpha)
    {}

    QRgb m_light;
    QRgb m_dark;
    double m_lightAlpha = 1;
    double m_darkAlpha = 1;
};

} // namespace Platform
