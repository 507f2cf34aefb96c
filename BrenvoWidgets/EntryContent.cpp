/*
 * Chooses what a widget body shows for an entry: the figures for a current or stale snapshot, with
 * staleness passed to the figures view, or else an expired or unavailable message.
 */
#include "BrenvoWidgets/EntryContent.h"

#include "BrenvoWidgets/ContentState.h"
#include "BrenvoWidgets/WidgetMessageView.h"

namespace BrenvoWidgets {

Platform::View entryContent(const BrenvoEntry& entry, const FiguresView& figures)
{
    // Freshness is judged at the entry's date, not at the moment of drawing.
    const ContentState state = ContentState::classify(entry.snapshot, entry.date);
    switch (state.kind()) {
    case ContentState::Case::current:
        return figures(*state.snapshot(), false);
    case ContentState::Case::stale:
        return figures(*state.snapshot(), true);
    case ContentState::Case::expired:
        return WidgetMessageView::expiredMessage().body();
    case ContentState::Case::unavailable:
        // Leaves the switch so that the unavailable message after it is returned.
        break;
    }
    return WidgetMessageView::unavailableMessage().body();
}

} // namespace BrenvoWidgets
