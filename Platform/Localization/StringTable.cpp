#include "Platform/Localization/StringTable.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"

#include <simdjson.h>
#include <string_view>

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
    // simdjson rather than Qt's JSON classes, whose code is several more resident pages of Qt Core
    // in every program that reads a table.
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(json.constData(), size_t(json.size()));
    simdjson::dom::object strings;
    if (parser.parse(padded)["strings"].get_object().get(strings) != simdjson::SUCCESS) {
        return {};
    }
    StringTable table;
    for (const simdjson::dom::key_value_pair field : strings) {
        std::string_view translation;
        if (field.value["translation"].get_string().get(translation) != simdjson::SUCCESS) {
            continue;
        }
        std::string_view comment;
        if (field.value["comment"].get_string().get(comment) != simdjson::SUCCESS) {
            comment = {};
        }
        table.m_entries.insert(QString::fromUtf8(field.key),
                               Entry{QString::fromUtf8(translation), QString::fromUtf8(comment)});
    }
    return table;
}

const StringTable::Entry* StringTable::find(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : &it.value();
}

} // namespace Platform
