/*
 * Maps an entry to its view: the snapshot is classified at the entry's own date, and the resulting
 * state picks either figures or a message.
 */
#include "BrenvoWidgets/Views/EntryContent.h"

#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "BrenvoWidgets/Views/WidgetMessageBody.h"

namespace BrenvoWidgets {

Platform::View entryContent(const BrenvoEntry& entry, const FiguresView& figures)
{
    const ContentState state = ContentState::classify(entry.snapshot, entry.date);
    switch (state.kind()) {
    case ContentState::Case::current:
        // Current and stale states always carry a snapshot; the flag tells the figures view
        // whether to mark it as old.
        return figures(*state.snapshot(), false);
    case ContentState::Case::stale:
        return figures(*state.snapshot(), true);
    case ContentState::Case::expired:
        return widgetMessageBody(WidgetMessageView::expiredMessage());
    case ContentState::Case::unavailable:
        break;
    }
    return widgetMessageBody(WidgetMessageView::unavailableMessage());
}

} // namespace BrenvoWidgets
