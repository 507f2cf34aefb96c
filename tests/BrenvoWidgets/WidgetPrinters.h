/*
 * Gives GoogleTest PrintTo overloads so that failed comparisons print readable values: a snapshot
 * as its compact JSON encoding, and an entry as its date in seconds followed by its snapshot or
 * "no snapshot".
 */
#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"

#include <QJsonDocument>
#include <ostream>

// Lets GoogleTest print widget values in failed comparisons.
namespace BrenvoWidgets {

inline void PrintTo(const WidgetSnapshot& snapshot, std::ostream* out)
{
    *out << QJsonDocument(snapshotJsonObject(snapshot)).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const BrenvoEntry& entry, std::ostream* out)
{
    *out << "entry at " << entry.date.secondsSinceReferenceDate << " with ";
    if (entry.snapshot) {
        PrintTo(*entry.snapshot, out);
    } else {
        *out << "no snapshot";
    }
}

} // namespace BrenvoWidgets
