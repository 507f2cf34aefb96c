/*
 * Finds when a snapshot's content state next changes: it classifies the snapshot at the given
 * date, then adds the threshold still to be crossed to updatedAt.
 */
#include "BrenvoWidgets/Snapshot/ContentStateChange.h"

#include "BrenvoWidgets/Snapshot/ContentState.h"

#include <cmath>

namespace BrenvoWidgets {

std::optional<Platform::Date> nextContentStateChange(const std::optional<WidgetSnapshot>& snapshot,
                                                     Platform::Date date)
{
    // A non-finite updatedAt gives no date; a NaN age would otherwise classify as current and
    // yield a non-finite change date.
    if (!snapshot || !std::isfinite(snapshot->updatedAt.secondsSinceReferenceDate)) {
        return std::nullopt;
    }
    switch (ContentState::classify(snapshot, date).kind()) {
    case ContentState::Case::current:
        // A snapshot dated after `date` is current until it is staleAge old, like any other.
        return snapshot->updatedAt.addingSeconds(ContentState::staleAge);
    case ContentState::Case::stale:
        return snapshot->updatedAt.addingSeconds(ContentState::expiredAge);
    case ContentState::Case::expired:
    case ContentState::Case::unavailable:
        break;
    }
    return std::nullopt;
}

} // namespace BrenvoWidgets
