#pragma once

#include "Platform/Base/Date.h"
#include "Platform/WidgetHost/StaticConfiguration.h"
#include "Platform/WidgetKit/TimelineScheduler.h"
#include "Platform/WidgetKit/WidgetFamily.h"

#include <QObject>
#include <functional>
#include <optional>

namespace Platform {

// Keeps one widget on a desktop up to date: asks the configuration's provider
// for a timeline, shows the entry whose date has come (the first one while all
// lie ahead), moves on to later entries as their dates come, and asks for a new
// timeline when the reload policy says so (after its date, or after the last
// entry for atEnd; never for never), but never sooner than the scheduler's
// minimum interval after the last request. reloadTimeline() asks at once,
// for instance when the data behind the widget changed. Lives on the thread
// that made it; requests run there, synchronously.
class WidgetHost : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<Date()>;

    // Asks for the first timeline before returning.
    WidgetHost(StaticConfiguration configuration, WidgetFamily family, Clock clock = &Date::now,
               QObject* parent = nullptr);

    const StaticConfiguration& configuration() const { return m_configuration; }
    WidgetFamily family() const { return m_family; }

    // The content of the entry shown now.
    const WidgetContent& content() const { return m_content; }

    // When the host will next ask for a timeline, if ever.
    std::optional<Date> reloadDate() const;

public Q_SLOTS:
    // Asks for a new timeline now.
    void reloadTimeline();

    // What the timer calls: shows the entry whose date has come and asks for a
    // new timeline when the reload date has passed.
    void wake();

Q_SIGNALS:
    // The shown content was replaced (by a new timeline or the next entry).
    void contentChanged();

private:
    void showEntryForNow(bool timelineChanged);
    void schedule();

    StaticConfiguration m_configuration;
    WidgetFamily m_family;
    Clock m_clock;
    HostedTimeline m_timeline;
    WidgetContent m_content;
    qsizetype m_shownEntry = -1;
    std::optional<Date> m_policyDate;
    Date m_lastRequest;
    TimelineScheduler m_scheduler;
};

} // namespace Platform
