#include "BrenvoShare/Inbox/PendingListCoding.h"

#include <algorithm>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace BrenvoShare {

namespace {

// The escape of one byte, or nothing for a byte written as it is.
std::string_view escapeOf(unsigned char byte, char (&buffer)[6])
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    switch (byte) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '/':
        return "\\/";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        if (byte >= 0x20) {
            return {};
        }
        buffer[0] = '\\';
        buffer[1] = 'u';
        buffer[2] = '0';
        buffer[3] = '0';
        buffer[4] = hexDigits[byte >> 4];
        buffer[5] = hexDigits[byte & 0xF];
        return {buffer, sizeof buffer};
    }
}

// Appends the UTF-8 bytes, escaped; runs of bytes that need no escape are copied whole.
void appendEscaped(std::string& out, QByteArrayView utf8)
{
    char buffer[6];
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const std::string_view escape = escapeOf(static_cast<unsigned char>(utf8[i]), buffer);
        if (!escape.empty()) {
            out.append(utf8.data() + runStart, static_cast<size_t>(i - runStart));
            out.append(escape);
            runStart = i + 1;
        }
    }
    out.append(utf8.data() + runStart, static_cast<size_t>(utf8.size() - runStart));
}

// The strings of `json` when it is one JSON array of strings and nothing else. The views point
// into the parser, which must outlive them.
std::optional<std::vector<std::string_view>> parseStringArray(simdjson::dom::parser& parser,
                                                              QByteArrayView json)
{
    const simdjson::padded_string padded(json.data(), static_cast<size_t>(json.size()));
    simdjson::dom::array array;
    if (parser.parse(padded).get_array().get(array) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    std::vector<std::string_view> strings;
    strings.reserve(array.size());
    for (const simdjson::dom::element element : array) {
        std::string_view text;
        if (element.get_string().get(text) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        strings.push_back(text);
    }
    return strings;
}

// How many strings `json` holds when it is one JSON array of strings and nothing else. Parsed where
// it lies: the buffer must have SIMDJSON_PADDING bytes of capacity beyond its size.
std::optional<size_t> stringCount(simdjson::dom::parser& parser, const QByteArray& json)
{
    simdjson::dom::array array;
    if (json.capacity() - json.size() < static_cast<qsizetype>(simdjson::SIMDJSON_PADDING) ||
        parser.parse(json.constData(), static_cast<size_t>(json.size()), false).get_array().get(array) !=
            simdjson::SUCCESS) {
        return std::nullopt;
    }
    for (const simdjson::dom::element element : array) {
        if (!element.is_string()) {
            return std::nullopt;
        }
    }
    return array.size();
}

// Writes the list's JSON: `[`, each item quoted and escaped, separated by commas, `]`.
class ListWriter
{
public:
    explicit ListWriter(qsizetype expectedBytes)
    {
        m_out.reserve(static_cast<size_t>(expectedBytes) + 2);
        m_out.push_back('[');
    }

    void add(QByteArrayView utf8)
    {
        m_out.append(m_out.size() > 1 ? ",\"" : "\"");
        appendEscaped(m_out, utf8);
        m_out.push_back('"');
    }

    QByteArray finish() &&
    {
        m_out.push_back(']');
        return QByteArray(m_out.data(), static_cast<qsizetype>(m_out.size()));
    }

private:
    // Built in a std::string, whose small appends cost less than QByteArray's.
    std::string m_out;
};

} // namespace

QByteArray encodePendingList(const QStringList& items)
{
    qsizetype expectedBytes = 0;
    for (const QString& item : items) {
        expectedBytes += item.size() + 3;
    }
    ListWriter writer(expectedBytes);
    for (const QString& item : items) {
        writer.add(item.toUtf8());
    }
    return std::move(writer).finish();
}

std::optional<QStringList> decodePendingList(QByteArrayView json)
{
    simdjson::dom::parser parser;
    const auto strings = parseStringArray(parser, json);
    if (!strings) {
        return std::nullopt;
    }
    QStringList items;
    items.reserve(static_cast<qsizetype>(strings->size()));
    for (const std::string_view text : *strings) {
        items.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return items;
}

std::optional<QByteArray> encodePendingListAppending(QByteArrayView json, const QString& item)
{
    std::string escaped;
    appendEscaped(escaped, item.toUtf8());
    // One copy of the list, with room for the item and the parser's padding, parsed where it lies.
    QByteArray out;
    out.reserve(json.size() +
                std::max<qsizetype>(static_cast<qsizetype>(escaped.size()) + 4, simdjson::SIMDJSON_PADDING));
    out.append(json);
    simdjson::dom::parser parser;
    const auto count = stringCount(parser, out);
    if (!count) {
        return std::nullopt;
    }
    // Valid, so the last byte other than white space is the closing bracket.
    qsizetype end = out.size();
    while (out[end - 1] != ']') {
        --end;
    }
    out.truncate(end - 1);
    out.append(*count > 0 ? ",\"" : "\"");
    out.append(escaped.data(), static_cast<qsizetype>(escaped.size()));
    out.append("\"]");
    return out;
}

} // namespace BrenvoShare
