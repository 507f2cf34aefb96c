/*
 * Builds the placeholder entry from the sample heat counts, reading the clock twice, so updatedAt
 * may fall just after the entry's date.
 */
#include "BrenvoWidgets/Snapshot/PlaceholderEntry.h"

#include "BrenvoWidgets/Snapshot/SampleHeatCounts.h"

namespace BrenvoWidgets {

BrenvoEntry placeholderEntry(const Clock& now)
{
    const Platform::Date date = now();
    return BrenvoEntry{
        date, WidgetSnapshot(WidgetSnapshot::currentSchemaVersion, 12, 6, sampleHeatCounts(), now())};
}

} // namespace BrenvoWidgets
