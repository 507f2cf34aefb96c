/*
 * Assembles the widget bundle. For each widget description it builds a static configuration that
 * owns its own provider and picks the streak or garden view by the description's kind. The chosen
 * view is drawn over the widget background colour.
 */
#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"

#include "BrenvoWidgets/Snapshot/BrenvoWidgetInfo.h"
#include "BrenvoWidgets/Views/GardenWidgetView.h"
#include "BrenvoWidgets/Views/StreakWidgetView.h"
#include "BrenvoWidgets/Views/WidgetPalette.h"

namespace BrenvoWidgets {

using namespace Platform;

namespace {

StaticConfiguration configuration(const WidgetInfo& info, BrenvoProvider::Dependencies dependencies)
{
    // Any kind other than the streak widget's gets the garden view.
    const bool isStreak = info.kind == BrenvoStreakWidget::kind;
    return StaticConfiguration(info, std::make_shared<const BrenvoProvider>(std::move(dependencies)),
                               [isStreak](const BrenvoEntry& entry) {
                                   return containerBackground(isStreak ? StreakWidgetView{entry}.body()
                                                                       : GardenWidgetView{entry}.body(),
                                                              WidgetPalette::widgetBackground());
                               });
}

} // namespace

WidgetBundle BrenvoWidgetBundle::body(const BrenvoProvider::Dependencies& dependencies) const
{
    QList<StaticConfiguration> widgets;
    // Each configuration gets its own copy of the dependencies, taken by value, and so a provider
    // of its own.
    for (const WidgetInfo& info : brenvoWidgetInfos()) {
        widgets.append(configuration(info, dependencies));
    }
    return WidgetBundle(widgets);
}

} // namespace BrenvoWidgets
