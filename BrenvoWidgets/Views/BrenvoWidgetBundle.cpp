#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"

#include "BrenvoWidgets/Views/GardenWidgetView.h"
#include "BrenvoWidgets/Views/StreakWidgetView.h"
#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "Platform/Foundation/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

StaticConfiguration BrenvoStreakWidget::body(BrenvoProvider::Dependencies dependencies) const
{
    return StaticConfiguration(kind, std::make_shared<const BrenvoProvider>(std::move(dependencies)),
                               [](const BrenvoEntry& entry) {
                                   return containerBackground(StreakWidgetView{entry}.body(),
                                                              WidgetPalette::widgetBackground());
                               })
        .configurationDisplayName(localizedString(QStringLiteral("Streak & due")))
        .description(localizedString(QStringLiteral("Your flame and how many cards are waiting.")))
        .supportedFamilies({WidgetFamily::systemSmall});
}

StaticConfiguration BrenvoGardenWidget::body(BrenvoProvider::Dependencies dependencies) const
{
    return StaticConfiguration(kind, std::make_shared<const BrenvoProvider>(std::move(dependencies)),
                               [](const BrenvoEntry& entry) {
                                   return containerBackground(GardenWidgetView{entry}.body(),
                                                              WidgetPalette::widgetBackground());
                               })
        .configurationDisplayName(localizedString(QStringLiteral("Review garden")))
        .description(
            localizedString(QStringLiteral("Your last 16 weeks of reviews, growing on your desktop.")))
        .supportedFamilies({WidgetFamily::systemMedium});
}

WidgetBundle BrenvoWidgetBundle::body(const BrenvoProvider::Dependencies& dependencies) const
{
    return WidgetBundle({BrenvoGardenWidget().body(dependencies), BrenvoStreakWidget().body(dependencies)});
}

} // namespace BrenvoWidgets
