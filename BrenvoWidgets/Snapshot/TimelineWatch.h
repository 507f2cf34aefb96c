#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"
#include "Platform/WidgetKit/TimelineScheduler.h"

#include <QObject>
#include <functional>
#include <optional>

namespace BrenvoWidgets {

// The entry a provider's timeline gives now, and when it should next be asked again: the
// timeline's reload date (no sooner than the scheduler's minimum interval from now), or the moment
// the entry's snapshot turns stale or expires if that comes first.
struct CurrentEntry
{
    BrenvoEntry entry;
    std::optional<Platform::Date> nextRefresh;
};
CurrentEntry currentEntry(const BrenvoProvider::Dependencies& provider);

// Keeps what a widget shows true over time, for anything that shows it (a status line, a
// window): each refresh asks the provider for a timeline, hands its entry to `show` and sets a
// timer for the next refresh at currentEntry's date, so a change of state is shown within a
// timer's precision of its date. Callers also call refresh() when the stored snapshot changes.
// Lives on the thread that made it; the provider runs there.
class TimelineWatch : public QObject
{
    Q_OBJECT

public:
    using EntryHandler = std::function<void(const BrenvoEntry&)>;

    // Shows nothing until the first refresh().
    TimelineWatch(BrenvoProvider::Dependencies provider, EntryHandler show, QObject* parent = nullptr);

public Q_SLOTS:
    void refresh();

private:
    BrenvoProvider::Dependencies m_dependencies;
    EntryHandler m_show;
    Platform::TimelineScheduler m_scheduler;
};

} // namespace BrenvoWidgets
