#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

namespace Platform {

// Reads an XML property list. Values become: dict -> QVariantMap, array -> QVariantList,
// string -> QString, integer -> qint64, real -> double, true/false -> bool, data -> QByteArray,
// date -> QDateTime (UTC). None when the text is not a well-formed property list holding one
// value.
std::optional<QVariant> readXmlPropertyList(const QByteArray& xml);

} // namespace Platform
