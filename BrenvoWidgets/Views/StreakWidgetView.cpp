/*
 * Builds the views of the small streak widget. dueView chooses between the caught-up label and a
 * large due figure. streakContent stacks the flame and streak line, a spacer, the due view and,
 * when stale, the age line, then merges them into one accessibility element read as the summary.
 * StreakWidgetView::body passes streakContent to entryContent with `now` captured, fills the
 * offered space aligned to the leading edge, and opens todayLink on a click.
 */
#include "BrenvoWidgets/Views/StreakWidgetView.h"

#include "BrenvoWidgets/Snapshot/AccessibilitySummary.h"
#include "BrenvoWidgets/Views/EntryContent.h"
#include "BrenvoWidgets/Views/SnapshotAgeLabel.h"
#include "BrenvoWidgets/Views/TodayLink.h"
#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

namespace {

View dueView(qint64 dueCount)
{
    // Only exactly zero counts as caught up; a negative count falls through to the figure. The
    // caught-up label may wrap to two lines, unlike the figure.
    if (dueCount == 0) {
        return Label(localizedString(QStringLiteral("All caught up")),
                     QStringLiteral("checkmark.circle.fill"))
            .font(Font::system(15, FontWeight::semibold))
            .foregroundStyle(WidgetPalette::secondaryText())
            .lineLimit(2);
    }
    // Shrinks before it truncates and never wraps: a large count stays one line
    // of big figures.
    return Text(localizedFormat(QStringLiteral("%lld due"), {dueCount}))
        .font(Font::system(32, FontWeight::semibold).monospacedDigit())
        .foregroundStyle(WidgetPalette::primaryText())
        .lineLimit(1)
        .minimumScaleFactor(0.55);
}

View streakContent(const WidgetSnapshot& snapshot, bool isStale, Date now)
{
    // The flame uses the accent from a one-day streak up, and the muted grey at zero or below, the
    // same rule as the garden header.
    const Color& flame = snapshot.streak >= 1 ? WidgetPalette::accent() : WidgetPalette::muted();
    // The spacer pushes the due view and age line to the bottom. The streak text may shrink to 75%
    // before it truncates.
    return VStack(HorizontalAlignment::leading, 6,
                  {
                      HStack(VerticalAlignment::center, 5,
                             {
                                 Image(QStringLiteral("flame.fill"))
                                     .font(Font::system(15, FontWeight::semibold))
                                     .foregroundStyle(flame),
                                 Text(localizedFormat(QStringLiteral("%lld-day streak"), {snapshot.streak}))
                                     .font(Font::system(13, FontWeight::semibold).monospacedDigit())
                                     .foregroundStyle(WidgetPalette::secondaryText())
                                     .lineLimit(1)
                                     .minimumScaleFactor(0.75),
                             }),
                      Spacer(),
                      dueView(snapshot.dueCount),
                      isStale ? SnapshotAgeLabel{snapshot.updatedAt}.body(now) : View(),
                  })
        .accessibilityElement(AccessibilityChildBehavior::ignore)
        .accessibilityLabel(accessibilitySummary(snapshot, isStale, now));
}

} // namespace

View StreakWidgetView::body(Date now) const
{
    const View content = entryContent(entry, [now](const WidgetSnapshot& snapshot, bool isStale) {
        return streakContent(snapshot, isStale, now);
    });
    // Leading alignment keeps the content at the leading edge, where the garden widget centres its
    // own.
    return content.frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
        .widgetURL(todayLink());
}

} // namespace BrenvoWidgets
