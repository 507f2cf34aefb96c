#pragma once

#include "BrenvoWidgets/Commands/StatusLine.h"
#include "BrenvoWidgets/Snapshot/TimelineWatch.h"

#include <functional>
#include <optional>

namespace BrenvoWidgets {

// The status line a provider's timeline gives now, and when it should next be asked again (as
// for currentEntry).
struct CurrentStatus
{
    StatusLine line;
    std::optional<Platform::Date> nextRefresh;
};
CurrentStatus currentStatus(const BrenvoProvider::Dependencies& provider);

// Keeps a widget's status line up to date for a bar that runs the status command as a persistent
// module: a TimelineWatch that hands `show` the line of each entry. Callers also call refresh()
// when the stored snapshot changes.
class StatusWatch : public TimelineWatch
{
public:
    using LineHandler = std::function<void(const StatusLine&)>;

    // Shows nothing until the first refresh().
    StatusWatch(BrenvoProvider::Dependencies provider, LineHandler show, QObject* parent = nullptr);
};

} // namespace BrenvoWidgets
