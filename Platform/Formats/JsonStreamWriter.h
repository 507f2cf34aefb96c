#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdio>
#include <optional>
#include <vector>

namespace Platform {

// Writes one JSON value to a stdio stream while it is being described, so that a long string is
// escaped piece by piece straight into the stream instead of being copied into a document first.
// Compact, or indented by four spaces per level like QJsonDocument::Indented. Strings are
// written as UTF-8, escaping only the quote, the backslash and control characters, as
// QJsonDocument does. Calls must describe one well-formed value: key() before each member of an
// object. Blocks while the stream does; write errors show in the stream's error flag.
//
// Used where the value holds what the user shared (brenvo-share's --print-draft and --add
// --json): that text can run to megabytes and is written more than once, so it goes from the
// draft to the stream without a document in between. Everything else we write as JSON is small
// and built whole first with QJsonDocument: native messages need their length before the bytes,
// doubles (a snapshot's dates, a rendered tree's geometry) keep QJsonDocument's number form, and
// that output matches this writer's byte for byte in both formats.
class JsonStreamWriter
{
public:
    enum class Format { compact, indented };

    JsonStreamWriter(std::FILE* out, Format format);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(QStringView name);

    void string(QStringView text);
    void number(qint64 number);
    void null();
    // The string, or null when there is none.
    void optionalString(const std::optional<QString>& text);
    void stringArray(const QStringList& strings);

private:
    void beforeValue();
    void newLine(std::size_t depth);
    void end(char closing);
    void write(const char* bytes, std::size_t count);
    void writeEscaped(QStringView text);

    std::FILE* m_out;
    Format m_format;
    // One entry per open object or array: how many members it has so far.
    std::vector<std::size_t> m_counts;
    bool m_afterKey = false;
};

} // namespace Platform
