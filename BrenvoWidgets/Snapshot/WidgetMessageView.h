#pragma once

#include <QString>

namespace BrenvoWidgets {

// What a widget shows instead of its figures: a symbol over "Brenvo" and a short call to action.
// The record alone, which status lines read too; widgetMessageBody() (Views) draws it.
struct WidgetMessageView
{
    QString icon;   // a symbol name
    QString action; // the localizable key of the second line

    // Shown for a snapshot too old to show: "Try again".
    static WidgetMessageView expiredMessage();
    // Shown when no usable snapshot exists: "Get started".
    static WidgetMessageView unavailableMessage();

    bool operator==(const WidgetMessageView&) const = default;
};

} // namespace BrenvoWidgets
