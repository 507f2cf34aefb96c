/*
 * Checks JsonStreamWriter, which writes JSON piece by piece to a FILE, by replaying a QJsonValue
 * through its calls and comparing the bytes with what QJsonDocument produces in both formats. The
 * calls must nest: each beginObject or beginArray is closed by its end call, and each value in an
 * object follows its key.
 */
#include "Platform/Formats/JsonStreamWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Writes `value` (objects with their keys in order, arrays, strings, integers, null) through the
// writer and returns the bytes.
QByteArray streamed(const QJsonValue& value, JsonStreamWriter::Format format)
{
    // Output goes to an anonymous temporary file, read back once everything is written.
    std::FILE* file = std::tmpfile();
    JsonStreamWriter writer(file, format);
    // A std::function lets the lambda call itself for nested objects and arrays.
    const std::function<void(const QJsonValue&)> write = [&](const QJsonValue& item) {
        if (item.isObject()) {
            writer.beginObject();
            const QJsonObject object = item.toObject();
            // QJsonObject keeps its keys sorted, the order QJsonDocument writes them in, so both
            // outputs list keys alike.
            for (auto member = object.begin(); member != object.end(); ++member) {
                writer.key(member.key());
                write(member.value());
            }
            writer.endObject();
        } else if (item.isArray()) {
            writer.beginArray();
            for (const QJsonValue& element : item.toArray()) {
                write(element);
            }
            writer.endArray();
        } else if (item.isString()) {
            writer.string(item.toString());
        } else if (item.isDouble()) {
            // Every number is written as an integer, so the test values hold no fractions.
            writer.number(item.toInteger());
        } else {
            writer.null();
        }
    };
    write(value);
    // The file position after writing is the byte count; rewind then reads from the start.
    QByteArray bytes(std::ftell(file), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, size_t(bytes.size()), file), size_t(bytes.size()));
    std::fclose(file);
    return bytes;
}

// Every character class the escaping treats apart, and a long run whose pieces must not split
// a surrogate pair.
const QString awkward = QString::fromUtf16(u"tab\there \"quoted\" back\\slash \x01\x1f\b\f\r\n"
                                           u" / caf\u00e9 \U0001F33F \u2028 \u007f end");

// The writer's output is byte for byte what QJsonDocument makes of the same value.
TEST(JsonStreamWriterTest, WritesWhatQJsonDocumentWrites)
{
    // 16383 single units before the emoji put its surrogate pair at units 16383 and 16384, so a
    // piece of 16384 units would end between its two halves; the long é run and the closing quote
    // add more escaping.
    QString longText(16383, u'a');
    longText += QString::fromUtf16(u"\U0001F33F") + QString(20000, u'\u00e9') + u'"';
    const QJsonObject value{
        {QStringLiteral("awkward"), awkward},
        {QStringLiteral("count"), 52428800},
        {QStringLiteral("emptyArray"), QJsonArray()},
        {QStringLiteral("emptyObject"), QJsonObject()},
        {QStringLiteral("long"), longText},
        {QStringLiteral("nothing"), QJsonValue::Null},
        {QStringLiteral("rows"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("size"), -1}},
                    QStringLiteral("b"), QJsonArray{QJsonValue::Null}}},
    };
    EXPECT_EQ(streamed(value, JsonStreamWriter::Format::compact),
              QJsonDocument(value).toJson(QJsonDocument::Compact));
    EXPECT_EQ(streamed(value, JsonStreamWriter::Format::indented),
              QJsonDocument(value).toJson(QJsonDocument::Indented));
    // An empty top-level array in indented form checks the layout of an empty container on its
    // own.
    EXPECT_EQ(streamed(QJsonArray(), JsonStreamWriter::Format::indented),
              QJsonDocument(QJsonArray()).toJson(QJsonDocument::Indented));
}

} // namespace
