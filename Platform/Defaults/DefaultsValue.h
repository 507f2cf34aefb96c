#pragma once

#include "Platform/Base/Date.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <variant>

namespace Platform {

// One value of a defaults suite; the alternative is its property-list type: data, string,
// integer, real, bool, date, array, dictionary.
using DefaultsValue = std::variant<QByteArray, QString, qint64, double, bool, Date, QJsonArray, QJsonObject>;

// The stored name of the value's type: "data", "string", "integer", "real", "bool", "date",
// "array" or "dictionary".
QString defaultsTypeName(const DefaultsValue& value);

// An array value holding the strings in order.
DefaultsValue defaultsStringArray(const QStringList& strings);

} // namespace Platform
