/*
 * Writes a list of strings as a JSON array of strings and reads such an array back. Encoding
 * builds the text by hand from each string's UTF-8 bytes. Decoding parses with simdjson's DOM
 * parser, and fails as a whole on anything else.
 */
#include "BrenvoShare/PendingListCoding.h"

#include <simdjson.h>

namespace BrenvoShare {

namespace {

void appendEscaped(QByteArray& out, const QByteArray& utf8)
{
    // Bytes of 0x80 and above go out unchanged, so multi-byte UTF-8 sequences stay whole.
    static constexpr char hexDigits[] = "0123456789abcdef";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        // JSON allows "\/", and parsers read it back as '/'.
        case '/':
            out.append("\\/");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (byte < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0xF]};
                out.append(escape, sizeof escape);
            } else {
                out.append(c);
            }
        }
    }
}

} // namespace

QByteArray encodePendingList(const QStringList& items)
{
    QByteArray out;
    out.append('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out.append(',');
        }
        out.append('"');
        appendEscaped(out, items[i].toUtf8());
        out.append('"');
    }
    out.append(']');
    return out;
}

std::optional<QStringList> decodePendingList(QByteArrayView json)
{
    simdjson::dom::parser parser;
    // simdjson reads past the end of its input, so the bytes are copied into a padded buffer.
    const simdjson::padded_string padded(json.data(), static_cast<size_t>(json.size()));
    simdjson::dom::array array;
    // Invalid JSON, or any value that is not an array, gives no list; an empty array gives an
    // empty list.
    if (parser.parse(padded).get_array().get(array) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    QStringList items;
    items.reserve(static_cast<qsizetype>(array.size()));
    for (const simdjson::dom::element element : array) {
        std::string_view text;
        // One element that is not a string fails the whole list.
        if (element.get_string().get(text) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        items.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return items;
}

} // namespace BrenvoShare
