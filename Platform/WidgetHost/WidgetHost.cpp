/*
 * Drives one widget's timeline. reloadTimeline fetches entries and turns the reload policy into
 * m_policyDate. showEntryForNow picks the entry to display and calls schedule. schedule arms the
 * scheduler for the earlier of the reload date and the next future entry. The scheduler's due
 * signal comes back through wake. All time is read from the injected clock.
 */
#include "Platform/WidgetHost/WidgetHost.h"

#include <algorithm>

namespace Platform {

WidgetHost::WidgetHost(StaticConfiguration configuration, WidgetFamily family, Clock clock, QObject* parent)
    : QObject(parent), m_configuration(std::move(configuration)), m_family(family),
      m_clock(std::move(clock)), m_timeline{{}, TimelineReloadPolicy::never()}, m_scheduler(m_clock)
{
    connect(&m_scheduler, &TimelineScheduler::due, this, &WidgetHost::wake);
    reloadTimeline();
}

std::optional<Date> WidgetHost::reloadDate() const
{
    if (!m_policyDate) {
        return std::nullopt;
    }
    return TimelineScheduler::reloadDate(*m_policyDate, m_lastRequest);
}

void WidgetHost::reloadTimeline()
{
    // The request time is taken before asking the provider, so the scheduler's minimum interval
    // counts from the start of this request.
    m_lastRequest = m_clock();
    m_timeline = m_configuration.timeline(TimelineProviderContext{});
    switch (m_timeline.policy.kind()) {
    case TimelineReloadPolicy::Kind::after:
        m_policyDate = m_timeline.policy.date();
        break;
    case TimelineReloadPolicy::Kind::atEnd:
        // An empty timeline has no end to wait for; it stays until an explicit
        // reload.
        m_policyDate =
            m_timeline.entries.isEmpty() ? std::nullopt : std::optional<Date>(m_timeline.entries.last().date);
        break;
    case TimelineReloadPolicy::Kind::never:
        m_policyDate = std::nullopt;
        break;
    }
    showEntryForNow(true);
}

void WidgetHost::wake()
{
    const std::optional<Date> reload = reloadDate();
    if (reload && m_clock() >= *reload) {
        reloadTimeline();
    } else {
        showEntryForNow(false);
    }
}

void WidgetHost::showEntryForNow(bool timelineChanged)
{
    const Date now = m_clock();
    const auto& entries = m_timeline.entries;
    // The last entry whose date has come, or the first while all lie ahead.
    qsizetype shown = entries.isEmpty() ? -1 : 0;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].date <= now) {
            shown = index;
        }
    }
    // A new timeline always signals, even when the same index is shown, because its content may
    // differ.
    const bool changed = timelineChanged || shown != m_shownEntry;
    m_shownEntry = shown;
    m_content = shown < 0 ? WidgetContent{} : entries[shown].content;
    schedule();
    if (changed) {
        Q_EMIT contentChanged();
    }
}

void WidgetHost::schedule()
{
    const Date now = m_clock();
    std::optional<Date> wakeDate = reloadDate();
    for (const HostedEntry& entry : m_timeline.entries) {
        if (entry.date > now) {
            // Entries are in date order, so the first future one is the next due and the loop
            // stops there. With nothing ahead and no reload date, wakeAt receives none.
            wakeDate = wakeDate ? std::min(*wakeDate, entry.date) : entry.date;
            break;
        }
    }
    m_scheduler.wakeAt(wakeDate);
}

} // namespace Platform
