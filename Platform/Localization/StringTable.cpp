#include "Platform/Localization/StringTable.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Formats/OnDemandJson.h"

#include <optional>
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

namespace {

namespace ondemand = simdjson::ondemand;

using simdjson::error_code;
using Value = simdjson::simdjson_result<ondemand::value>;

// Nesting deeper than this in a value the table does not use is refused rather than walked.
constexpr int maximumDepth = 64;

// Reads a value the table does not use, to the end, so that a malformed file is told apart.
error_code readWholeValue(Value value)
{
    return OnDemandJson::skipValue(value, maximumDepth);
}

// A string, or none when the value is anything else.
error_code readString(Value value, std::optional<std::string_view>& text)
{
    text.reset();
    ondemand::json_type type{};
    if (const error_code error = value.type().get(type)) {
        return error;
    }
    if (type != ondemand::json_type::string) {
        return readWholeValue(value);
    }
    std::string_view read;
    if (const error_code error = value.get_string().get(read)) {
        return error;
    }
    text = read;
    return simdjson::SUCCESS;
}

// The translation and comment of one entry of "strings"; none when the entry has no translation
// string.
error_code readEntry(Value value, std::optional<StringTable::Entry>& entry)
{
    ondemand::json_type type{};
    if (const error_code error = value.type().get(type)) {
        return error;
    }
    if (type != ondemand::json_type::object) {
        return readWholeValue(value);
    }
    std::optional<std::string_view> translation;
    std::optional<std::string_view> comment;
    for (auto field : value.get_object()) {
        std::string_view key;
        if (const error_code error = field.unescaped_key().get(key)) {
            return error;
        }
        const error_code error = key == "translation" ? readString(field.value(), translation)
                                 : key == "comment"   ? readString(field.value(), comment)
                                                      : readWholeValue(field.value());
        if (error) {
            return error;
        }
    }
    if (translation) {
        entry = StringTable::Entry{QString::fromUtf8(*translation), QString::fromUtf8(comment.value_or(""))};
    }
    return simdjson::SUCCESS;
}

// The entries of "strings", into table.
error_code readStrings(Value value, QHash<QString, StringTable::Entry>& entries)
{
    ondemand::json_type type{};
    if (const error_code error = value.type().get(type)) {
        return error;
    }
    if (type != ondemand::json_type::object) {
        return readWholeValue(value);
    }
    for (auto field : value.get_object()) {
        std::string_view key;
        std::optional<StringTable::Entry> entry;
        if (const error_code error = field.unescaped_key().get(key)) {
            return error;
        }
        if (const error_code error = readEntry(field.value(), entry)) {
            return error;
        }
        if (entry) {
            entries.insert(QString::fromUtf8(key), *entry);
        }
    }
    return simdjson::SUCCESS;
}

} // namespace

StringTable StringTable::fromJson(const QByteArray& json)
{
    // simdjson rather than Qt's JSON classes, whose code is several more resident pages of Qt Core
    // in every program that reads a table; on demand, as the program's other JSON is read.
    const simdjson::padded_string padded(json.constData(), size_t(json.size()));
    ondemand::parser parser;
    ondemand::document document;
    ondemand::object root;
    if (parser.iterate(padded).get(document) != simdjson::SUCCESS ||
        document.get_object().get(root) != simdjson::SUCCESS) {
        return {};
    }
    StringTable table;
    for (auto field : root) {
        std::string_view key;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS) {
            return {};
        }
        const error_code error =
            key == "strings" ? readStrings(field.value(), table.m_entries) : readWholeValue(field.value());
        if (error) {
            return {};
        }
    }
    // Whatever follows the root object makes the file something other than one JSON object.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        return {};
    }
    return table;
}

const StringTable::Entry* StringTable::find(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : &it.value();
}

} // namespace Platform
