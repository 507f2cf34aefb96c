#pragma once

#include "Platform/Base/EnumNames.h"

#include <QSizeF>

namespace Platform {

// The widget sizes a desktop offers. Sizes are in points; the host keeps `contentMargin` free
// on every side of the content, while the container background fills the whole widget.
enum class WidgetFamily { systemSmall, systemMedium };

// The families' names where widgets are listed.
inline constexpr auto widgetFamilyNames = enumNames<WidgetFamily>({
    {WidgetFamily::systemSmall, "systemSmall"},
    {WidgetFamily::systemMedium, "systemMedium"},
});

namespace WidgetFamilies {

inline constexpr QSizeF systemSmallSize{170, 170};
inline constexpr QSizeF systemMediumSize{364, 170};
inline constexpr double contentMargin = 16;

QSizeF size(WidgetFamily family);

// The size left to the content once the margins are taken off.
QSizeF contentSize(WidgetFamily family);

} // namespace WidgetFamilies

} // namespace Platform
