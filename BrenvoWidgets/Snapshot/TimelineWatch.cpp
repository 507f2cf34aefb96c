#include "BrenvoWidgets/Snapshot/TimelineWatch.h"

#include "BrenvoWidgets/Snapshot/ContentStateChange.h"

#include <algorithm>

namespace BrenvoWidgets {

CurrentEntry currentEntry(const BrenvoProvider::Dependencies& provider)
{
    std::optional<Platform::Timeline<BrenvoEntry>> timeline;
    BrenvoProvider(provider).getTimeline(
        {}, [&](Platform::Timeline<BrenvoEntry> result) { timeline = std::move(result); });
    CurrentEntry current{timeline->entries.first(), std::nullopt};
    const Platform::Date now = provider.now();
    if (const std::optional<Platform::Date> reload = timeline->policy.date()) {
        // A date that has already passed (the provider gives one when the calendar fails) must
        // not make the watch spin.
        current.nextRefresh = Platform::TimelineScheduler::reloadDate(*reload, now);
    }
    if (const std::optional<Platform::Date> change =
            nextContentStateChange(current.entry.snapshot, current.entry.date)) {
        // The state change is a date of its own, not bound by the reload interval.
        current.nextRefresh = std::min(current.nextRefresh.value_or(*change), std::max(*change, now));
    }
    return current;
}

TimelineWatch::TimelineWatch(BrenvoProvider::Dependencies provider, EntryHandler show, QObject* parent)
    : QObject(parent), m_dependencies(std::move(provider)), m_show(std::move(show)),
      m_scheduler(m_dependencies.now)
{
    connect(&m_scheduler, &Platform::TimelineScheduler::due, this, &TimelineWatch::refresh);
}

void TimelineWatch::refresh()
{
    const CurrentEntry current = currentEntry(m_dependencies);
    m_show(current.entry);
    m_scheduler.wakeAt(current.nextRefresh);
}

} // namespace BrenvoWidgets
