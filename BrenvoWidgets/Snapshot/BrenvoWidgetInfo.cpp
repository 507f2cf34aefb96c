/*
 * Describes the two widgets for the widget host: each info pairs a fixed kind with a localized
 * name and description and the single size it supports.
 */
#include "BrenvoWidgets/Snapshot/BrenvoWidgetInfo.h"

#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

WidgetInfo BrenvoStreakWidget::info()
{
    return {kind,
            localizedString(QStringLiteral("Streak & due")),
            localizedString(QStringLiteral("Your flame and how many cards are waiting.")),
            {WidgetFamily::systemSmall}};
}

WidgetInfo BrenvoGardenWidget::info()
{
    return {kind,
            localizedString(QStringLiteral("Review garden")),
            localizedString(QStringLiteral("Your last 16 weeks of reviews, growing on your desktop.")),
            {WidgetFamily::systemMedium}};
}

QList<WidgetInfo> brenvoWidgetInfos()
{
    // The garden widget comes first; brenvoWidgetKinds follows this order, so reordering this list
    // reorders the kinds.
    return {BrenvoGardenWidget::info(), BrenvoStreakWidget::info()};
}

QStringList brenvoWidgetKinds()
{
    QStringList kinds;
    for (const WidgetInfo& info : brenvoWidgetInfos()) {
        kinds.append(info.kind);
    }
    return kinds;
}

} // namespace BrenvoWidgets
