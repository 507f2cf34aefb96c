#include "Platform/Localization/StringTable.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Platform {

StringTable StringTable::load(const QString& path)
{
    // Most locales have no table of their own (de_DE falls back to de), so a missing table is
    // the usual case: it is told apart without throwing, as a program's first exception maps the
    // unwinder's pages and reads every library's unwind tables.
    if (!FileOperations::system().exists(path)) {
        return {};
    }
    QByteArray json;
    try {
        json = FileOperations::system().readFile(path);
    } catch (const SystemError&) {
        return {};
    }
    return fromJson(json);
}

StringTable StringTable::fromJson(const QByteArray& json)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    StringTable table;
    const QJsonObject strings = root.value(QLatin1String("strings")).toObject();
    for (auto it = strings.begin(); it != strings.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonValue translation = entry.value(QLatin1String("translation"));
        if (!translation.isString()) {
            continue;
        }
        table.m_entries.insert(
            it.key(), Entry{translation.toString(), entry.value(QLatin1String("comment")).toString()});
    }
    return table;
}

const StringTable::Entry* StringTable::find(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : &it.value();
}

} // namespace Platform
