/*
 * Builds the spoken summary from the snapshot's streak and due count through localized format
 * strings, and adds the snapshot's relative age only when the snapshot is stale.
 */
#include "BrenvoWidgets/Snapshot/AccessibilitySummary.h"

#include "BrenvoWidgets/Snapshot/RelativeAgeText.h"
#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using Platform::localizedFormat;

QString accessibilitySummary(const WidgetSnapshot& snapshot, bool isStale, Platform::Date now)
{
    // Zero due cards switch to the caught-up sentence, which takes only the streak as its
    // argument.
    const QString summary =
        snapshot.dueCount != 0
            ? localizedFormat(QStringLiteral("%lld-day streak. %lld cards due."),
                              {snapshot.streak, snapshot.dueCount})
            : localizedFormat(QStringLiteral("%lld-day streak. All caught up."), {snapshot.streak});
    if (!isStale) {
        return summary;
    }
    return localizedFormat(QStringLiteral("%@ Updated %@."),
                           {summary, relativeAgeText(snapshot.updatedAt, now)});
}

} // namespace BrenvoWidgets
