#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"
#include "Platform/Base/Date.h"
#include "Platform/Base/EnumNames.h"

#include <optional>

namespace BrenvoWidgets {

// How a snapshot may be shown at a given moment: its figures (current), its figures marked as
// old (stale), a message instead of figures (expired), or nothing to show at all (unavailable).
// The first three carry the snapshot.
class ContentState
{
public:
    enum class Case { current, stale, expired, unavailable };

    // Ages in seconds from which a snapshot is stale (6 hours) and expired (24 hours).
    static constexpr double staleAge = 21600;
    static constexpr double expiredAge = 86400;

    static ContentState current(WidgetSnapshot snapshot);
    static ContentState stale(WidgetSnapshot snapshot);
    static ContentState expired(WidgetSnapshot snapshot);
    static ContentState unavailable();

    // Judges the snapshot's age at now (now minus updatedAt). No snapshot is unavailable; an age
    // that is negative (a snapshot dated after now) or not a number is current. Pure: reads no
    // clock; callers pass their entry's date.
    static ContentState classify(const std::optional<WidgetSnapshot>& snapshot, Platform::Date now);

    Case kind() const { return m_case; }
    // The snapshot of current, stale and expired; none for unavailable.
    const std::optional<WidgetSnapshot>& snapshot() const { return m_snapshot; }

    friend bool operator==(const ContentState&, const ContentState&) = default;

private:
    ContentState(Case kind, std::optional<WidgetSnapshot> snapshot);

    Case m_case;
    std::optional<WidgetSnapshot> m_snapshot;
};

// The states' names as reports and status bars give them.
inline constexpr auto contentStateNames = Platform::enumNames<ContentState::Case>({
    {ContentState::Case::current, "current"},
    {ContentState::Case::stale, "stale"},
    {ContentState::Case::expired, "expired"},
    {ContentState::Case::unavailable, "unavailable"},
});

} // namespace BrenvoWidgets
