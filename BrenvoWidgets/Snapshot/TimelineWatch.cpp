#include "BrenvoWidgets/Snapshot/TimelineWatch.h"

#include "BrenvoWidgets/Snapshot/ContentStateChange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BrenvoWidgets {

namespace {

// A reload date that has already passed (the provider asks for one at once when the calendar
// fails) must not make the watch spin.
constexpr double minimumInterval = 1.0; // seconds

} // namespace

CurrentEntry currentEntry(const BrenvoProvider::Dependencies& provider)
{
    std::optional<Platform::Timeline<BrenvoEntry>> timeline;
    BrenvoProvider(provider).getTimeline(
        {}, [&](Platform::Timeline<BrenvoEntry> result) { timeline = std::move(result); });
    CurrentEntry current{timeline->entries.first(), std::nullopt};
    const Platform::Date now = provider.now();
    if (const std::optional<Platform::Date> reload = timeline->policy.date()) {
        current.nextRefresh = std::max(*reload, now.addingSeconds(minimumInterval));
    }
    if (const std::optional<Platform::Date> change =
            nextContentStateChange(current.entry.snapshot, current.entry.date)) {
        // The state change is a date of its own, not bound by the reload interval.
        current.nextRefresh = std::min(current.nextRefresh.value_or(*change), std::max(*change, now));
    }
    return current;
}

TimelineWatch::TimelineWatch(BrenvoProvider::Dependencies provider, EntryHandler show, QObject* parent)
    : QObject(parent), m_dependencies(std::move(provider)), m_show(std::move(show))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimelineWatch::refresh);
}

void TimelineWatch::refresh()
{
    const CurrentEntry current = currentEntry(m_dependencies);
    m_show(current.entry);
    schedule(current.nextRefresh);
}

void TimelineWatch::schedule(std::optional<Platform::Date> date)
{
    m_nextRefresh = date;
    if (!date) {
        m_timer.stop();
        return;
    }
    // A timer waits at most an int of milliseconds (about 24 days); rounding up means it never
    // fires before the date, so what is shown then is already the new state.
    const double milliseconds = std::ceil(std::max(0.0, date->secondsSince(m_dependencies.now())) * 1000.0);
    m_timer.start(static_cast<int>(std::min(milliseconds, double(std::numeric_limits<int>::max()))));
}

} // namespace BrenvoWidgets
