/*
 * Builds ContentState values through four factories over the private constructor, so a state holds
 * a snapshot exactly when it is current, stale or expired. classify() picks the factory from the
 * snapshot's age measured against staleAge and expiredAge.
 */
#include "BrenvoWidgets/Snapshot/ContentState.h"

#include <utility>

namespace BrenvoWidgets {

ContentState::ContentState(Case kind, std::optional<WidgetSnapshot> snapshot)
    : m_case(kind), m_snapshot(std::move(snapshot))
{}

ContentState ContentState::current(WidgetSnapshot snapshot)
{
    return ContentState(Case::current, std::move(snapshot));
}

ContentState ContentState::stale(WidgetSnapshot snapshot)
{
    return ContentState(Case::stale, std::move(snapshot));
}

ContentState ContentState::expired(WidgetSnapshot snapshot)
{
    return ContentState(Case::expired, std::move(snapshot));
}

ContentState ContentState::unavailable()
{
    return ContentState(Case::unavailable, std::nullopt);
}

ContentState ContentState::classify(const std::optional<WidgetSnapshot>& snapshot, Platform::Date now)
{
    if (!snapshot) {
        return unavailable();
    }
    const double age = now.secondsSince(snapshot->updatedAt);
    // Written so that NaN, which fails every comparison, lands here too.
    if (!(age >= 0)) {
        return current(*snapshot);
    }
    // The larger threshold is checked first so it wins: an age of 90000 s is expired, 30000 s is
    // stale and 3600 s is current.
    if (age >= expiredAge) {
        return expired(*snapshot);
    }
    if (age >= staleAge) {
        return stale(*snapshot);
    }
    return current(*snapshot);
}

} // namespace BrenvoWidgets
