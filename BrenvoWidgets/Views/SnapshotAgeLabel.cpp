/*
 * Builds the stale-data line: relativeAgeText measures updatedAt against now, the result fills the
 * localized "Updated %@" format, and a clock symbol leads the label.
 */
#include "BrenvoWidgets/Views/SnapshotAgeLabel.h"

#include "BrenvoWidgets/Snapshot/RelativeAgeText.h"
#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

View SnapshotAgeLabel::body(Date now) const
{
    const QString ageText = localizedFormat(QStringLiteral("Updated %@"), {relativeAgeText(updatedAt, now)});
    return Label(ageText, QStringLiteral("clock"))
        .font(Font::system(10, FontWeight::medium))
        .foregroundStyle(WidgetPalette::muted())
        .lineLimit(1);
}

} // namespace BrenvoWidgets
