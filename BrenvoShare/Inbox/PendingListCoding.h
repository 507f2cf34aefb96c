#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

namespace BrenvoShare {

// The bytes of "share-pending.json": one compact JSON array of strings, UTF-8, escaped as the
// platform's JSON encoder does (`"`, `\` and `/` escaped with a backslash; \b \f \n \r \t; other
// control characters as \u00xx in lower-case hex; everything else as it is).
QByteArray encodePendingList(const QStringList& items);

// The list held by `json`, or nothing when it is not strictly one JSON array of strings (not
// JSON, invalid UTF-8, another top-level value, or an array holding anything but strings).
std::optional<QStringList> decodePendingList(QByteArrayView json);

// The bytes of the stored list `json` with `item` appended: the stored bytes as they are, then
// the item, escaped as encodePendingList does, before the closing bracket. The list is checked
// but never rebuilt, so for a list that encodePendingList wrote the result is exactly
// encodePendingList(*decodePendingList(json) << item). Nothing when `json` is not a list that
// decodePendingList reads.
std::optional<QByteArray> encodePendingListAppending(QByteArrayView json, const QString& item);

} // namespace BrenvoShare
