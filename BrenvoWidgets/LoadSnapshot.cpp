/*
 * Reads the snapshot bytes kept under the snapshot key in the app group's shared defaults and
 * decodes them; when no bytes are stored, it yields none.
 */
#include "BrenvoWidgets/LoadSnapshot.h"

#include "BrenvoWidgets/WidgetSnapshotCoding.h"

namespace BrenvoWidgets {

std::optional<WidgetSnapshot> loadSnapshot(const DefaultsDataReader& readData)
{
    const std::optional<QByteArray> bytes = readData(appGroupIdentifier, snapshotDefaultsKey);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeSnapshot(*bytes);
}

} // namespace BrenvoWidgets
