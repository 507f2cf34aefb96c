/*
 * Finds a widget by kind with a linear scan; when kinds repeat, the first in gallery order wins.
 */
#include "Platform/WidgetHost/WidgetBundle.h"

namespace Platform {

std::optional<StaticConfiguration> WidgetBundle::widget(const QString& kind) const
{
    for (const StaticConfiguration& configuration : m_widgets) {
        if (configuration.kind() == kind) {
            return configuration;
        }
    }
    return std::nullopt;
}

} // namespace Platform
