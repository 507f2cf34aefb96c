/*
 * Loads the widget snapshot by reading raw bytes through a DefaultsDataReader, by default one over
 * Platform::UserDefaults, and decoding them with decodeSnapshot().
 */
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"

#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"
#include "Platform/Defaults/UserDefaults.h"

namespace BrenvoWidgets {

std::optional<QByteArray> readDefaultsData(const QString& suiteName, const QString& key)
{
    const std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::openForReading(suiteName);
    // A suite that cannot be opened reads as no data, the same as a missing key.
    if (!defaults) {
        return std::nullopt;
    }
    return defaults->data(key);
}

std::optional<WidgetSnapshot> loadSnapshot(const DefaultsDataReader& readData)
{
    const std::optional<QByteArray> bytes = readData(appGroupIdentifier, snapshotDefaultsKey);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeSnapshot(*bytes);
}

} // namespace BrenvoWidgets
