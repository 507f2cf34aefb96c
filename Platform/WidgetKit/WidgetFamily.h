#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace Platform {

// The widget sizes a desktop offers. Sizes are in points; the host keeps `contentMargin` free
// on every side of the content, while the container background fills the whole widget.
enum class WidgetFamily { systemSmall, systemMedium };

namespace WidgetFamilies {

inline constexpr QSizeF systemSmallSize{170, 170};
inline constexpr QSizeF systemMediumSize{364, 170};
inline constexpr double contentMargin = 16;

QSizeF size(WidgetFamily family);

// The size left to the content once the margins are taken off.
QSizeF contentSize(WidgetFamily family);

// "systemSmall" or "systemMedium".
QString name(WidgetFamily family);

// The family of a name() text, or none for any other text.
std::optional<WidgetFamily> fromName(const QString& name);

} // namespace WidgetFamilies

} // namespace Platform
