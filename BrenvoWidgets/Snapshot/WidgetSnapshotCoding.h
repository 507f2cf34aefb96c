#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <optional>

namespace BrenvoWidgets {

// Reads the JSON form of a snapshot: one UTF-8 JSON object holding the integers "dueCount" and
// "streak", the integer array "heatCounts", the number "updatedAt" (seconds since
// 2001-01-01T00:00:00Z, not Unix time) and, optionally, the integer "schemaVersion" (absent or
// null reads as 0). Other keys are ignored whatever they hold.
//
// Returns none, and never says why, when the bytes are not strict JSON, are not an object, lack a
// required key or hold null there, hold a value of another JSON type (a count written as a text,
// an integer written with a fraction or exponent), hold an integer beyond the signed 64-bit range,
// or carry a schemaVersion other than 0 or 1. Negative counts and daily values older than the
// newest 112 are not failures; the snapshot's construction clamps and drops them. "updatedAt"
// keeps exactly the double its text denotes. Of a key given twice, the last one counts, and
// every one must be readable.
std::optional<WidgetSnapshot> decodeSnapshot(QByteArrayView bytes);

// The JSON form of the snapshot as an object of all five keys, schemaVersion included.
// updatedAt is written as a number that reads back as exactly the same double; a non-finite
// updatedAt, which JSON cannot express, becomes null.
QJsonObject snapshotJsonObject(const WidgetSnapshot& snapshot);

// The compact JSON bytes of snapshotJsonObject(), which decodeSnapshot() reads back to an equal
// snapshot; none when updatedAt is not finite.
std::optional<QByteArray> encodeSnapshot(const WidgetSnapshot& snapshot);

} // namespace BrenvoWidgets
