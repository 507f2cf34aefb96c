#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"
#include "Platform/WidgetHost/WidgetBundle.h"

namespace BrenvoWidgets {

// Everything the widget extension offers, as brenvoWidgetInfos() declares it (the garden widget,
// then the streak widget), each with a provider of its own built from `dependencies` (the real
// store and clock by default) and drawn by its view on the widget background colour.
struct BrenvoWidgetBundle
{
    Platform::WidgetBundle body(const BrenvoProvider::Dependencies& dependencies = {}) const;
};

} // namespace BrenvoWidgets
