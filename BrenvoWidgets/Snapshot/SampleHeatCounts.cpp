#include "BrenvoWidgets/Snapshot/SampleHeatCounts.h"

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"

#include <cmath>

namespace BrenvoWidgets {

namespace {

// A wave whose peaks pass a threshold that falls as the days approach the newest one.
QList<qint64> makeSampleHeatCounts()
{
    QList<qint64> counts;
    counts.reserve(WidgetSnapshot::heatDayCount);
    for (qsizetype i = 0; i < WidgetSnapshot::heatDayCount; ++i) {
        const double day = static_cast<double>(i);
        const double wave = (std::sin(0.9 * day) + 1) * 0.5;
        const double progress = day / static_cast<double>(WidgetSnapshot::heatDayCount);
        const bool active = wave * 0.5 + progress * 0.8 > 0.55;
        counts.append(active ? static_cast<qint64>(wave * 8) + 1 : 0);
    }
    return counts;
}

} // namespace

const QList<qint64>& sampleHeatCounts()
{
    // A function-local static is initialised exactly once, other threads waiting for it.
    static const QList<qint64> counts = makeSampleHeatCounts();
    return counts;
}

} // namespace BrenvoWidgets
