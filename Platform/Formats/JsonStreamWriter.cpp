/*
 * Streams JSON text through fwrite as the calls arrive. m_counts is a stack with one member count
 * per open container: begin pushes, end pops, and key() or beforeValue() bump the top count to
 * decide on a comma. key() sets m_afterKey, so the value after it skips the comma and line break
 * that an array member gets. Indented, {"a":[1]} comes out as {, newline, four spaces, "a": [,
 * newline, eight spaces, 1, newline, four spaces, ], newline, }, newline.
 */
#include "Platform/Formats/JsonStreamWriter.h"

#include <QByteArray>
#include <cinttypes>

namespace Platform {

namespace {

// DEL and non-ASCII units are not escaped; they go out as UTF-8.
bool needsEscape(char16_t unit)
{
    return unit < 0x20 || unit == u'"' || unit == u'\\';
}

// The escape of one unit that needsEscape(), e.g. "\n" or "\u001f".
QByteArray escapeOf(char16_t unit)
{
    switch (unit) {
    case u'"':
        return QByteArrayLiteral("\\\"");
    case u'\\':
        return QByteArrayLiteral("\\\\");
    case u'\b':
        return QByteArrayLiteral("\\b");
    case u'\f':
        return QByteArrayLiteral("\\f");
    case u'\n':
        return QByteArrayLiteral("\\n");
    case u'\r':
        return QByteArrayLiteral("\\r");
    case u'\t':
        return QByteArrayLiteral("\\t");
    default:
        return QByteArrayLiteral("\\u00") + QByteArray::number(unit, 16).rightJustified(2, '0');
    }
}

} // namespace

JsonStreamWriter::JsonStreamWriter(std::FILE* out, Format format) : m_out(out), m_format(format)
{}

void JsonStreamWriter::beginObject()
{
    beforeValue();
    write("{", 1);
    m_counts.push_back(0);
}

void JsonStreamWriter::endObject()
{
    end('}');
}

void JsonStreamWriter::beginArray()
{
    beforeValue();
    write("[", 1);
    m_counts.push_back(0);
}

void JsonStreamWriter::endArray()
{
    end(']');
}

void JsonStreamWriter::key(QStringView name)
{
    // The post-increment tests the count from before this member, so only the second and later
    // members get a comma.
    if (m_counts.back()++ > 0) {
        write(",", 1);
    }
    newLine(m_counts.size());
    writeEscaped(name);
    if (m_format == Format::indented) {
        write(": ", 2);
    } else {
        write(":", 1);
    }
    m_afterKey = true;
}

void JsonStreamWriter::string(QStringView text)
{
    beforeValue();
    writeEscaped(text);
}

void JsonStreamWriter::number(qint64 number)
{
    beforeValue();
    const QByteArray digits = QByteArray::number(number);
    write(digits.constData(), std::size_t(digits.size()));
}

void JsonStreamWriter::null()
{
    beforeValue();
    write("null", 4);
}

void JsonStreamWriter::optionalString(const std::optional<QString>& text)
{
    if (text) {
        string(*text);
    } else {
        null();
    }
}

void JsonStreamWriter::stringArray(const QStringList& strings)
{
    beginArray();
    for (const QString& text : strings) {
        string(text);
    }
    endArray();
}

void JsonStreamWriter::beforeValue()
{
    // A value right after a key, or the top-level value, takes no comma and no line break.
    if (m_afterKey || m_counts.empty()) {
        m_afterKey = false;
        return;
    }
    // A member of an array.
    if (m_counts.back()++ > 0) {
        write(",", 1);
    }
    newLine(m_counts.size());
}

void JsonStreamWriter::newLine(std::size_t depth)
{
    if (m_format == Format::indented) {
        write("\n", 1);
        for (std::size_t level = 0; level < depth; ++level) {
            write("    ", 4);
        }
    }
}

void JsonStreamWriter::end(char closing)
{
    // Indented, QJsonDocument puts the closing bracket on a line of its own even when nothing
    // came before it.
    m_counts.pop_back();
    newLine(m_counts.size());
    write(&closing, 1);
    // Indented output ends with a newline after the outermost bracket.
    if (m_counts.empty() && m_format == Format::indented) {
        write("\n", 1);
    }
}

void JsonStreamWriter::write(const char* bytes, std::size_t count)
{
    std::fwrite(bytes, 1, count, m_out);
}

void JsonStreamWriter::writeEscaped(QStringView text)
{
    // Runs without anything to escape go out as UTF-8 in pieces of bounded length; a piece never
    // ends between the two halves of a surrogate pair.
    constexpr qsizetype piece = 1 << 14;
    write("\"", 1);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && end - start < piece && !needsEscape(text[end].unicode())) {
            ++end;
        }
        // When the piece limit stops a run on a high surrogate, its low half is taken too, so
        // toUtf8 never sees a lone half.
        if (end < text.size() && end > start && text[end - 1].isHighSurrogate() &&
            !needsEscape(text[end].unicode())) {
            ++end;
        }
        if (end > start) {
            const QByteArray utf8 = text.sliced(start, end - start).toUtf8();
            write(utf8.constData(), std::size_t(utf8.size()));
        }
        // An escape goes out one unit at a time, and the next run starts after it.
        if (end < text.size() && needsEscape(text[end].unicode())) {
            const QByteArray escape = escapeOf(text[end].unicode());
            write(escape.constData(), std::size_t(escape.size()));
            ++end;
        }
        start = end;
    }
    write("\"", 1);
}

} // namespace Platform
