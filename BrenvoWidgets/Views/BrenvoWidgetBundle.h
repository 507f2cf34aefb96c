#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"
#include "Platform/WidgetHost/StaticConfiguration.h"
#include "Platform/WidgetHost/WidgetBundle.h"

#include <QLatin1String>

namespace BrenvoWidgets {

// The small widget: the streak and how many cards are due.
struct BrenvoStreakWidget
{
    static constexpr QLatin1String kind{"BrenvoStreak"};

    Platform::StaticConfiguration body(BrenvoProvider::Dependencies dependencies = {}) const;
};

// The medium widget: the last 16 weeks of reviews.
struct BrenvoGardenWidget
{
    static constexpr QLatin1String kind{"BrenvoGarden"};

    Platform::StaticConfiguration body(BrenvoProvider::Dependencies dependencies = {}) const;
};

// Everything the widget extension offers: the garden widget, then the streak widget, each with a
// provider of its own built from `dependencies` (the real store and clock by default). Both
// draw on the widget background colour. Display names and descriptions are in the user's locale.
struct BrenvoWidgetBundle
{
    Platform::WidgetBundle body(const BrenvoProvider::Dependencies& dependencies = {}) const;
};

} // namespace BrenvoWidgets
