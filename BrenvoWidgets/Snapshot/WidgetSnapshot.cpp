/*
 * Normalises a snapshot as it is built: counts are clamped to zero and the heat series is cut to
 * its newest heatDayCount values.
 */
#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"

#include <algorithm>
#include <utility>

namespace BrenvoWidgets {

WidgetSnapshot::WidgetSnapshot(qint64 schemaVersion_, qint64 dueCount_, qint64 streak_,
                               QList<qint64> heatCounts_, Platform::Date updatedAt_)
    : schemaVersion(schemaVersion_), dueCount(std::max<qint64>(0, dueCount_)),
      streak(std::max<qint64>(0, streak_)), heatCounts(std::move(heatCounts_)), updatedAt(updatedAt_)
{
    // Drops values from the front, where the oldest days sit: 120 values lose their first 8, which
    // leaves 112.
    if (heatCounts.size() > heatDayCount) {
        heatCounts.remove(0, heatCounts.size() - heatDayCount);
    }
    for (qint64& count : heatCounts) {
        count = std::max<qint64>(0, count);
    }
}

} // namespace BrenvoWidgets
