#pragma once

#include "Platform/ViewKit/Color.h"

#include <array>

namespace BrenvoWidgets {

// The colours both widgets draw with. Each appearance colour holds a light and a dark value and
// resolves in the appearance it is drawn in. Every accessor returns one instance made on first use
// (safely when several threads get there at once) and shared read-only afterwards.
namespace WidgetPalette {

// The flame of a streak of at least one day, the message icon, the hue of heat levels 1 to 4.
const Platform::Color& accent();
// The flame of a zero streak and the age line: the grey with the least contrast.
const Platform::Color& muted();
const Platform::Color& secondaryText();
const Platform::Color& primaryText();
// The garden's due count while cards are due.
const Platform::Color& dueAccent();

inline constexpr int heatLevelCount = 5;

// The cell colours of heat levels 0 (the primary content colour, faint) to 4 (accent, strongest).
const std::array<Platform::Color, heatLevelCount>& heatLevels();

// The window background colour, on which both widgets sit.
const Platform::Color& widgetBackground();

} // namespace WidgetPalette

} // namespace BrenvoWidgets
