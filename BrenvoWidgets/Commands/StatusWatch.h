#pragma once

#include "BrenvoWidgets/Commands/StatusLine.h"
#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace BrenvoWidgets {

// The status line a provider's timeline gives now, and when it should next be asked again: the
// timeline's reload date (no sooner than a second from now), or the moment the entry's snapshot
// turns stale or expires if that comes first.
struct CurrentStatus
{
    StatusLine line;
    std::optional<Platform::Date> nextRefresh;
};
CurrentStatus currentStatus(const BrenvoProvider::Dependencies& provider);

// Keeps a widget's status line up to date for a bar that runs the status command as a persistent
// module. Each refresh asks the provider for a timeline, hands the line of its entry to `show` and
// sets a timer for the next refresh: the timeline's reload date, or the moment the snapshot turns
// stale or expires if that comes first, so a change of state shows within a timer's precision of
// its date. Callers also call refresh() when the stored snapshot changes. Lives on the thread
// that made it; the provider runs there.
class StatusWatch : public QObject
{
    Q_OBJECT

public:
    using LineHandler = std::function<void(const StatusLine&)>;

    // Shows nothing until the first refresh().
    StatusWatch(BrenvoProvider::Dependencies provider, LineHandler show, QObject* parent = nullptr);

    // When the timer will next refresh the line; none before the first refresh or when no date is
    // ahead.
    std::optional<Platform::Date> nextRefresh() const { return m_nextRefresh; }

public Q_SLOTS:
    void refresh();

private:
    void schedule(std::optional<Platform::Date> date);

    BrenvoProvider::Dependencies m_dependencies;
    LineHandler m_show;
    std::optional<Platform::Date> m_nextRefresh;
    QTimer m_timer;
};

} // namespace BrenvoWidgets
