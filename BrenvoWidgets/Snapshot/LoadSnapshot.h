#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <functional>
#include <optional>

namespace BrenvoWidgets {

// The app group whose shared defaults hold the snapshot, and the snapshot's key there.
inline constexpr QLatin1String appGroupIdentifier("group.com.orvantel.app");
inline constexpr QLatin1String snapshotDefaultsKey("widget.snapshot");

// Reads the data value under key in the defaults suite suiteName: none when the suite cannot be
// opened, the key holds no value, or it holds a value of another kind (a text, a number, a list).
using DefaultsDataReader =
    std::function<std::optional<QByteArray>(const QString& suiteName, const QString& key)>;

// The DefaultsDataReader of the user's defaults suites (Platform::UserDefaults). Opens the suite
// for reading on every call (creating nothing: no suite, no data), and blocks while the database
// is busy.
std::optional<QByteArray> readDefaultsData(const QString& suiteName, const QString& key);

// Loads the snapshot the application left under "widget.snapshot" in the app group's shared
// defaults, reading them anew on every call. Never fails outwardly: no suite, no value, a value
// that is not data, or bytes that decodeSnapshot() refuses, all yield none. Caches and writes
// nothing; safe on any thread.
std::optional<WidgetSnapshot> loadSnapshot(const DefaultsDataReader& readData = readDefaultsData);

} // namespace BrenvoWidgets
