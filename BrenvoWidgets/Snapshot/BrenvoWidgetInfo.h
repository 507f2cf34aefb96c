#pragma once

#include "Platform/WidgetKit/WidgetInfo.h"

#include <QLatin1String>
#include <QList>
#include <QStringList>

namespace BrenvoWidgets {

// The small widget: the streak and how many cards are due.
struct BrenvoStreakWidget
{
    static constexpr QLatin1String kind{"BrenvoStreak"};

    // Display name and description in the user's locale; the small size only.
    static Platform::WidgetInfo info();
};

// The medium widget: the last 16 weeks of reviews.
struct BrenvoGardenWidget
{
    static constexpr QLatin1String kind{"BrenvoGarden"};

    // Display name and description in the user's locale; the medium size only.
    static Platform::WidgetInfo info();
};

// The widgets of the bundle in bundle order: the garden widget, then the streak widget. The
// bundle that draws them (BrenvoWidgetBundle) is made from this list.
QList<Platform::WidgetInfo> brenvoWidgetInfos();

// Their kinds, in bundle order.
QStringList brenvoWidgetKinds();

} // namespace BrenvoWidgets
