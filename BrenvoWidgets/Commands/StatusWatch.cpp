/*
 * Turns provider entries into status lines, once for currentStatus and for every entry a
 * TimelineWatch delivers.
 */
#include "BrenvoWidgets/Commands/StatusWatch.h"

namespace BrenvoWidgets {

CurrentStatus currentStatus(const BrenvoProvider::Dependencies& provider)
{
    const CurrentEntry current = currentEntry(provider);
    return {statusLine(current.entry, provider.now()), current.nextRefresh};
}

StatusWatch::StatusWatch(BrenvoProvider::Dependencies provider, LineHandler show, QObject* parent)
    : TimelineWatch(
          provider,
          [now = provider.now, show = std::move(show)](const BrenvoEntry& entry) {
              // The clock is copied into the lambda and read at each entry, so a stale line's age
              // is told when the line is made.
              show(statusLine(entry, now()));
          },
          parent)
{}

} // namespace BrenvoWidgets
