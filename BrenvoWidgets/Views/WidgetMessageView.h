#pragma once

#include "Platform/ViewKit/View.h"

#include <QString>

namespace BrenvoWidgets {

// What a widget shows instead of its figures: a symbol in the top leading
// corner, and in the bottom leading corner "Brenvo" over a short call to
// action. Sets no accessibility properties of its own, so the texts are read as
// they stand.
struct WidgetMessageView
{
    QString icon;   // a symbol name
    QString action; // the localizable key of the second line

    // Shown for a snapshot too old to show: "Try again".
    static WidgetMessageView expiredMessage();
    // Shown when no usable snapshot exists: "Get started".
    static WidgetMessageView unavailableMessage();

    Platform::View body() const;

    bool operator==(const WidgetMessageView&) const = default;
};

} // namespace BrenvoWidgets
