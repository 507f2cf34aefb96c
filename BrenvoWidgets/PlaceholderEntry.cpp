/*
 * Builds the sample entry with fixed figures and the sample heat counts, dated and stamped from
 * the given clock.
 */
#include "BrenvoWidgets/PlaceholderEntry.h"

#include "BrenvoWidgets/SampleHeatCounts.h"

namespace BrenvoWidgets {

BrenvoEntry placeholderEntry(const Clock& now)
{
    const Platform::Date date = now();
    return BrenvoEntry{
        date, WidgetSnapshot(WidgetSnapshot::currentSchemaVersion, 12, 6, sampleHeatCounts(), now())};
}

} // namespace BrenvoWidgets
