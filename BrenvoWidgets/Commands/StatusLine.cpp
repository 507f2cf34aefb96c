/*
 * Builds the status line for one widget entry. classify judges the entry's snapshot at the entry's
 * date. A current or stale snapshot gives the figures, an expired or unavailable one gives a
 * message, and every line then gets the state's name.
 */
#include "BrenvoWidgets/Commands/StatusLine.h"

#include "BrenvoWidgets/Snapshot/AccessibilitySummary.h"
#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "BrenvoWidgets/Snapshot/RelativeAgeText.h"
#include "BrenvoWidgets/Snapshot/WidgetMessageView.h"
#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using Platform::localizedFormat;
using Platform::localizedString;

namespace {

// Joins the parts a widget shows on separate lines into one line.
const QString separator = QStringLiteral(" · ");

StatusLine figuresLine(const WidgetSnapshot& snapshot, bool isStale, Platform::Date now)
{
    StatusLine line;
    // With dueCount 12 and streak 6, shortText is "12 due" and text is "6-day streak · 12 due"; a
    // due count of 0 gives "All caught up" instead.
    line.shortText = snapshot.dueCount != 0 ? localizedFormat(QStringLiteral("%lld due"), {snapshot.dueCount})
                                            : localizedString(QStringLiteral("All caught up"));
    line.text =
        localizedFormat(QStringLiteral("%lld-day streak"), {snapshot.streak}) + separator + line.shortText;
    // Only a stale line adds its age, told at now rather than at the entry's date, such as " ·
    // Updated 7 hours ago".
    if (isStale) {
        line.text += separator + localizedFormat(QStringLiteral("Updated %@"),
                                                 {relativeAgeText(snapshot.updatedAt, now)});
    }
    line.tooltip = accessibilitySummary(snapshot, isStale, now);
    return line;
}

// The message view's two lines: "Brenvo" over its call to action.
StatusLine messageLine(const WidgetMessageView& message)
{
    const QString title = localizedString(QStringLiteral("Brenvo"));
    const QString action = localizedString(message.action);
    // The fields go in the order text, shortText, tooltip, state. The tooltip puts the title and
    // the action on two lines, and state is left empty here for statusLine to fill.
    return {title + separator + action, action, title + QLatin1Char('\n') + action, QString()};
}

} // namespace

StatusLine statusLine(const BrenvoEntry& entry, Platform::Date now)
{
    const ContentState state = ContentState::classify(entry.snapshot, entry.date);
    StatusLine line;
    // Each of the four cases sets the line, so none leaves the switch with an empty text.
    switch (state.kind()) {
    case ContentState::Case::current:
    case ContentState::Case::stale:
        line = figuresLine(*state.snapshot(), state.kind() == ContentState::Case::stale, now);
        break;
    case ContentState::Case::expired:
        line = messageLine(WidgetMessageView::expiredMessage());
        break;
    case ContentState::Case::unavailable:
        line = messageLine(WidgetMessageView::unavailableMessage());
        break;
    }
    line.state = contentStateNames.name(state.kind());
    return line;
}

} // namespace BrenvoWidgets
