#pragma once

#include "Platform/WidgetHost/StaticConfiguration.h"

#include <QList>
#include <optional>

namespace Platform {

// The widgets one extension offers, in the order the gallery lists them.
class WidgetBundle
{
public:
    explicit WidgetBundle(QList<StaticConfiguration> widgets) : m_widgets(std::move(widgets)) {}

    const QList<StaticConfiguration>& widgets() const { return m_widgets; }

    // The widget of `kind`, or none.
    std::optional<StaticConfiguration> widget(const QString& kind) const;

private:
    QList<StaticConfiguration> m_widgets;
};

} // namespace Platform
