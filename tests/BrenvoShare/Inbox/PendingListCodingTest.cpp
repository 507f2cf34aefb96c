/*
 * Pins the byte form of the pending list. Each encoding row must encode to exactly its bytes and
 * decode back. Appending an item to stored bytes must equal encoding the longer list. Decoding
 * rows accept only a JSON array of strings, with any whitespace and escapes. For those, the append
 * must splice onto the stored bytes; every other row decodes to nothing and gives no appended
 * bytes.
 */
#include "BrenvoShare/Inbox/PendingListCoding.h"

#include "tests/Support/RowName.h"

#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

struct EncodingRow
{
    const char* name;
    QStringList items;
    QByteArray json;
};

class PendingListEncodingTest : public ::testing::TestWithParam<EncodingRow>
{};

TEST_P(PendingListEncodingTest, EncodesAsThePlatformAndDecodesBack)
{
    const EncodingRow& row = GetParam();
    EXPECT_EQ(encodePendingList(row.items), row.json);
    EXPECT_EQ(decodePendingList(row.json), row.items);
}

TEST_P(PendingListEncodingTest, AppendingToStoredBytesEncodesTheLongerList)
{
    const EncodingRow& row = GetParam();
    // The added item mixes a slash, quotes, a newline and a character outside the Basic
    // Multilingual Plane, so the splice goes through each escaping path.
    const QString item = QString::fromUtf8("new/\"item\"\n🙂");
    EXPECT_EQ(encodePendingListAppending(row.json, item), encodePendingList(QStringList(row.items) << item));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PendingListEncodingTest,
    ::testing::Values(
        EncodingRow{"empty", {}, "[]"},
        EncodingRow{"compact", {QStringLiteral("a"), QStringLiteral("b")}, R"(["a","b"])"},
        EncodingRow{"slashEscaped", {QStringLiteral("https://x.org/a")}, R"(["https:\/\/x.org\/a"])"},
        EncodingRow{"quoteAndBackslash", {QStringLiteral("say \"hi\" \\ bye")}, R"(["say \"hi\" \\ bye"])"},
        EncodingRow{"namedControls", {QStringLiteral("\b\f\n\r\t")}, R"(["\b\f\n\r\t"])"},
        EncodingRow{"otherControlsLowerHex",
                    {QString(QChar(0)) + QChar(0x0B) + QChar(0x1F) + QChar(0x7F)},
                    QByteArray(R"(["\u0000\u000b\u001f)") + '\x7F' + R"("])"},
        EncodingRow{"nonAsciiRaw",
                    {QString::fromUtf8("Grüße – 日本 🙂 \u2028\u2029")},
                    QByteArray("[\"") + QString::fromUtf8("Grüße – 日本 🙂 \u2028\u2029").toUtf8() +
                        "\"]"},
        EncodingRow{"emptyString", {QString(), QStringLiteral("x")}, R"(["","x"])"}),
    Testing::RowName());

struct DecodingRow
{
    const char* name;
    QByteArray json;
    std::optional<QStringList> items;
};

class PendingListDecodingTest : public ::testing::TestWithParam<DecodingRow>
{};

TEST_P(PendingListDecodingTest, DecodesOnlyAnArrayOfStrings)
{
    const DecodingRow& row = GetParam();
    EXPECT_EQ(decodePendingList(row.json), row.items);
    // The stored bytes are kept as they are, however they were written, with the item spliced on.
    const auto appended = encodePendingListAppending(row.json, QStringLiteral("x/y"));
    // Bytes that do not decode give no appended result, so there is nothing to write in their
    // place.
    EXPECT_EQ(appended.has_value(), row.items.has_value());
    if (row.items) {
        EXPECT_EQ(decodePendingList(*appended), QStringList(*row.items) << QStringLiteral("x/y"));
        // Everything before the stored closing bracket must survive byte for byte. For " [ \n] \n"
        // that is " [ \n", so the stored whitespace is kept.
        EXPECT_TRUE(appended->startsWith(row.json.left(row.json.lastIndexOf(']'))));
        // The new item is written in the encoder's own form, slash escaped, and closes the array,
        // so any bytes after the old bracket are dropped.
        EXPECT_TRUE(appended->endsWith(R"("x\/y"])"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PendingListDecodingTest,
    ::testing::Values(DecodingRow{"emptyWithWhitespace", " [ \n] \n", QStringList()},
                      DecodingRow{"whitespaceAndPlainSlash", " [ \"a/b\" ,\n\"\\u00e9\\ud83d\\ude42\" ] ",
                                  QStringList{QStringLiteral("a/b"), QString::fromUtf8("é🙂")}},
                      DecodingRow{"notJson", "not json", std::nullopt},
                      DecodingRow{"empty", "", std::nullopt},
                      DecodingRow{"object", R"({"a":"b"})", std::nullopt},
                      DecodingRow{"string", R"("a")", std::nullopt},
                      DecodingRow{"arrayWithNumber", R"(["a",1])", std::nullopt},
                      DecodingRow{"arrayWithNull", R"(["a",null])", std::nullopt},
                      DecodingRow{"nestedArray", R"([["a"]])", std::nullopt},
                      DecodingRow{"trailingComma", R"(["a",])", std::nullopt},
                      DecodingRow{"trailingGarbage", R"(["a"]x)", std::nullopt},
                      DecodingRow{"truncated", R"(["a")", std::nullopt},
                      DecodingRow{"invalidUtf8", "[\"\xFF\"]", std::nullopt},
                      DecodingRow{"rawControlCharacter", "[\"a\nb\"]", std::nullopt}),
    Testing::RowName());

} // namespace
} // namespace BrenvoShare
