/*
 * Tests decodeSnapshot and encodeSnapshot, the JSON form of a WidgetSnapshot. Most rows start from
 * a valid five-key record built by withValue, swap, drop or extend one value, and compare the
 * decoded result in expectDecoded. Together they fix the rules: schemaVersion may be absent, null,
 * 0 or 1; counts are whole numbers in signed 64-bit range with negatives read as zero; heatCounts
 * keeps its newest 112 entries; updatedAt is a JSON number that fits a double; unknown keys are
 * skipped; and bytes that are not one strict JSON object yield nothing. Encoding writes each key,
 * reads back equal, and refuses an updatedAt of NaN or infinity.
 */
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"

#include "tests/BrenvoWidgets/WidgetPrinters.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace BrenvoWidgets {

namespace {

// The fields of a readable record, in order; rows below vary one of them.
const std::vector<std::pair<std::string, std::string>> validFields = {{"schemaVersion", "1"},
                                                                      {"dueCount", "3"},
                                                                      {"streak", "2"},
                                                                      {"heatCounts", "[1,2]"},
                                                                      {"updatedAt", "100"}};

// The readable record with key's value replaced by valueJson, or without key when valueJson is
// null. The value text is pasted as it stands, so it may carry further keys or faults.
std::string withValue(const std::string& key, const char* valueJson)
{
    // Built field by field: the first field opens the brace and each later one is preceded by a
    // comma.
    std::string json;
    for (const auto& [name, value] : validFields) {
        // A null valueJson drops the key; an empty key matches no field, so every field keeps its
        // valid value.
        if (name == key && valueJson == nullptr) {
            continue;
        }
        // For example withValue("streak", "true") gives
        // {"schemaVersion":1,"dueCount":3,"streak":true,"heatCounts":[1,2],"updatedAt":100}.
        json += (json.empty() ? "{\"" : ",\"") + name + "\":" + (name == key ? valueJson : value);
    }
    return json + "}";
}

// No field is named by the empty key, so this is the unchanged record with all five valid fields.
const std::string validRecord = withValue({}, nullptr);

std::optional<WidgetSnapshot> decode(const std::string& json)
{
    return decodeSnapshot(QByteArray::fromStdString(json));
}

// Defaults match validRecord, so a row names only what it changes: expected(1, 0) is the record
// with dueCount 0.
WidgetSnapshot expected(qint64 version = 1, qint64 due = 3, qint64 streak = 2, QList<qint64> heat = {1, 2},
                        double updatedAt = 100)
{
    return WidgetSnapshot(version, due, streak, std::move(heat), Platform::Date{updatedAt});
}

// Values 1 to count; oneTo(200).mid(88) is 89 to 200, the newest 112.
QList<qint64> oneTo(qint64 count)
{
    QList<qint64> values(count);
    std::iota(values.begin(), values.end(), 1);
    return values;
}

// Compact JSON array: once an element follows the bracket json.size() exceeds 1, so a comma goes
// before each later element, e.g. {1, 2} gives [1,2].
std::string jsonArray(const QList<qint64>& values)
{
    std::string json = "[";
    for (const qint64 value : values) {
        json += (json.size() > 1 ? "," : "") + std::to_string(value);
    }
    return json + "]";
}

struct DecodeRow
{
    const char* name;
    std::string json;
    std::optional<WidgetSnapshot> result;
};

void expectDecoded(const std::vector<DecodeRow>& rows)
{
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Printing the input text next to the row name shows which record failed.
        EXPECT_EQ(decode(row.json), row.result) << row.json;
    }
}

// Short name for the empty result, keeping the rows readable.
const auto none = std::nullopt;

TEST(DecodeSnapshot, schemaVersion)
{
    // Missing, null and 0 all read as version 0 and 1 reads as 1; 2, -1, a string, a fraction and
    // a value past 64 bits yield nothing.
    expectDecoded({DecodeRow{"one", validRecord, expected()},
                   DecodeRow{"absentIsZero", withValue("schemaVersion", nullptr), expected(0)},
                   DecodeRow{"nullIsZero", withValue("schemaVersion", "null"), expected(0)},
                   DecodeRow{"zero", withValue("schemaVersion", "0"), expected(0)},
                   DecodeRow{"two", withValue("schemaVersion", "2"), none},
                   DecodeRow{"minusOne", withValue("schemaVersion", "-1"), none},
                   DecodeRow{"text", withValue("schemaVersion", R"("1")"), none},
                   DecodeRow{"fraction", withValue("schemaVersion", "1.5"), none},
                   DecodeRow{"beyond64Bits", withValue("schemaVersion", "18446744073709551617"), none}});
}

TEST(DecodeSnapshot, requiredKeys)
{
    // The four data keys must be present and non-null, matched by case after JSON escapes are
    // resolved. A key given twice takes its last value, yet each occurrence must still be
    // readable. Hand-built rows omit schemaVersion, hence expected(0).
    expectDecoded(
        {DecodeRow{"noDueCount", withValue("dueCount", nullptr), none},
         DecodeRow{"noStreak", withValue("streak", nullptr), none},
         DecodeRow{"noHeatCounts", withValue("heatCounts", nullptr), none},
         DecodeRow{"noUpdatedAt", withValue("updatedAt", nullptr), none},
         DecodeRow{"nullDueCount", withValue("dueCount", "null"), none},
         DecodeRow{"nullStreak", withValue("streak", "null"), none},
         DecodeRow{"nullHeatCounts", withValue("heatCounts", "null"), none},
         DecodeRow{"nullUpdatedAt", withValue("updatedAt", "null"), none},
         DecodeRow{"keysMatchCaseSensitively", R"({"DueCount":3,"streak":2,"heatCounts":[],"updatedAt":0})",
                   none},
         DecodeRow{"escapedKeyNamesTheField",
                   R"({"du\u0065Count":3,"streak":2,"heatCounts":[1,2],"updatedAt":100})", expected(0)},
         DecodeRow{"lastOfTwiceGivenKeyCounts",
                   R"({"dueCount":9,"streak":2,"heatCounts":[1,2],"updatedAt":100,"dueCount":3})",
                   expected(0)},
         DecodeRow{"everyTwiceGivenKeyMustRead",
                   R"({"dueCount":"9","streak":2,"heatCounts":[1,2],"updatedAt":100,"dueCount":3})", none}});
}

TEST(DecodeSnapshot, counts)
{
    // Counts must be JSON integers without fraction or exponent that fit in qint64; negatives, the
    // smallest qint64 and -0 become 0, and the largest qint64 is kept as it is.
    expectDecoded(
        {DecodeRow{"negativeDueCountIsZero", withValue("dueCount", "-5"), expected(1, 0)},
         DecodeRow{"negativeStreakIsZero", withValue("streak", "-1"), expected(1, 3, 0)},
         DecodeRow{"largestInteger", withValue("dueCount", "9223372036854775807"),
                   expected(1, std::numeric_limits<qint64>::max())},
         DecodeRow{"smallestIntegerIsZero", withValue("streak", "-9223372036854775808"), expected(1, 3, 0)},
         DecodeRow{"minusZero", withValue("streak", "-0"), expected(1, 3, 0)},
         DecodeRow{"beyondSigned64Bits", withValue("dueCount", "9223372036854775808"), none},
         DecodeRow{"belowSigned64Bits", withValue("streak", "-9223372036854775809"), none},
         DecodeRow{"beyond64Bits", withValue("dueCount", "123456789012345678901234567890"), none},
         DecodeRow{"digitsAsText", withValue("dueCount", R"("12")"), none},
         DecodeRow{"withFraction", withValue("dueCount", "12.0"), none},
         DecodeRow{"withExponent", withValue("streak", "1e1"), none},
         DecodeRow{"boolean", withValue("streak", "true"), none},
         DecodeRow{"array", withValue("dueCount", "[3]"), none}});
}

TEST(DecodeSnapshot, heatCounts)
{
    // Each element follows the count rules; 200 elements keep the last 112, values 89 to 200, and
    // exactly 112 are kept whole.
    expectDecoded(
        {DecodeRow{"empty", withValue("heatCounts", "[]"), expected(1, 3, 2, {})},
         DecodeRow{"negativeIsZero", withValue("heatCounts", "[-3,4]"), expected(1, 3, 2, {0, 4})},
         DecodeRow{"twoHundredKeepTheNewest112", withValue("heatCounts", jsonArray(oneTo(200)).c_str()),
                   expected(1, 3, 2, oneTo(200).mid(88))},
         DecodeRow{"exactly112", withValue("heatCounts", jsonArray(oneTo(112)).c_str()),
                   expected(1, 3, 2, oneTo(112))},
         DecodeRow{"elementAsText", withValue("heatCounts", R"([1,"2"])"), none},
         DecodeRow{"nullElement", withValue("heatCounts", "[1,null]"), none},
         DecodeRow{"elementWithFraction", withValue("heatCounts", "[1,2.5]"), none},
         DecodeRow{"elementBeyond64Bits", withValue("heatCounts", "[1,9223372036854775808]"), none},
         DecodeRow{"nestedArray", withValue("heatCounts", "[[1]]"), none},
         DecodeRow{"notAnArray", withValue("heatCounts", "3"), none},
         DecodeRow{"object", withValue("heatCounts", R"({"0":1})"), none}});
}

TEST(DecodeSnapshot, updatedAt)
{
    // updatedAt takes any JSON number as a double: negative means before the reference date, an
    // integer past 64 bits still reads, and 5e-0…01 has exponent -1, giving 0.5. Text forms and
    // 1e400, which overflows a double, yield nothing.
    expectDecoded(
        {DecodeRow{"referenceDate", withValue("updatedAt", "0"), expected(1, 3, 2, {1, 2}, 0)},
         DecodeRow{"halfSecondIntoTheSecondDay", withValue("updatedAt", "86400.5"),
                   expected(1, 3, 2, {1, 2}, 86400.5)},
         DecodeRow{"beforeTheReferenceDate", withValue("updatedAt", "-1e9"), expected(1, 3, 2, {1, 2}, -1e9)},
         DecodeRow{"integerBeyond64Bits", withValue("updatedAt", "123456789012345678901234567890"),
                   expected(1, 3, 2, {1, 2}, 123456789012345678901234567890.0)},
         DecodeRow{"exponentOfManyDigits", withValue("updatedAt", "5e-0000000000000000000001"),
                   expected(1, 3, 2, {1, 2}, 0.5)},
         DecodeRow{"isoText", withValue("updatedAt", R"("2001-01-02T00:00:00Z")"), none},
         DecodeRow{"digitsAsText", withValue("updatedAt", R"("86400")"), none},
         DecodeRow{"beyondDoubleRange", withValue("updatedAt", "1e400"), none}});
}

TEST(DecodeSnapshot, unknownKeys)
{
    // Extra keys of any JSON type are skipped, even numbers no double can hold, as long as they
    // are well formed; a key that differs from a field only in case is just another unknown key.
    expectDecoded(
        {DecodeRow{"text", withValue("schemaVersion", R"(1,"note":"hi \u00e9 \"x\"")"), expected()},
         DecodeRow{"number", withValue("schemaVersion", R"(1,"weight":-0.25e-3)"), expected()},
         DecodeRow{"integerBeyond64Bits",
                   withValue("schemaVersion", R"(1,"big":123456789012345678901234567890)"), expected()},
         DecodeRow{"exponentOfManyDigits",
                   withValue("schemaVersion", R"(1,"tiny":0e-66666666666666666666666)"), expected()},
         DecodeRow{"beyondDoubleRange", withValue("schemaVersion", R"(1,"z":1e400 )"), expected()},
         DecodeRow{"beyondDoubleRangeInArray", withValue("schemaVersion", R"(1,"z":[1e999,-1E-999])"),
                   expected()},
         DecodeRow{"booleansAndNull", withValue("schemaVersion", R"(1,"a":true,"b":false,"c":null)"),
                   expected()},
         DecodeRow{"nested", withValue("schemaVersion", R"(1,"deck":{"cards":[1,{"x":[]},"y"],"z":{}})"),
                   expected()},
         DecodeRow{"keyOfAnotherCase", withValue("schemaVersion", R"(1,"DueCount":"x")"), expected()}});
}

// Bytes that are not exactly one strict JSON object: each must read as nothing, also where the
// fault lies in a value the record ignores.
TEST(DecodeSnapshot, notOneJsonObject)
{
    // Rows cover a top level that is not an object, bytes after the object, and syntax faults
    // inside ignored values: malformed numbers, literals and escapes, a lone surrogate, a raw tab,
    // invalid UTF-8, a comment, and 100000 unclosed brackets.
    expectDecoded(
        {DecodeRow{"empty", "", none},
         DecodeRow{"whitespace", " \n", none},
         DecodeRow{"array", R"([{"dueCount":3,"streak":2,"heatCounts":[],"updatedAt":0}])", none},
         DecodeRow{"text", R"("{}")", none},
         DecodeRow{"number", "1", none},
         DecodeRow{"null", "null", none},
         DecodeRow{"trailingContent", validRecord + "x", none},
         DecodeRow{"secondObject", validRecord + "{}", none},
         DecodeRow{"extraClosingBrace", validRecord + "}", none},
         DecodeRow{"unterminated", validRecord.substr(0, validRecord.size() - 1), none},
         DecodeRow{"trailingComma", withValue("updatedAt", "100,"), none},
         DecodeRow{"missingColon", withValue("schemaVersion", R"(1,"x" 1)"), none},
         DecodeRow{"missingComma", withValue("heatCounts", "[1 2]"), none},
         DecodeRow{"trailingCommaInArray", withValue("schemaVersion", R"(1,"x":[1,])"), none},
         DecodeRow{"singleQuotes", withValue("schemaVersion", R"(1,'x':1)"), none},
         DecodeRow{"leadingZero", withValue("schemaVersion", R"(1,"x":01)"), none},
         DecodeRow{"bareFraction", withValue("schemaVersion", R"(1,"x":.5)"), none},
         DecodeRow{"plusSign", withValue("schemaVersion", R"(1,"x":+1)"), none},
         DecodeRow{"danglingPoint", withValue("schemaVersion", R"(1,"x":1.)"), none},
         DecodeRow{"bareMinus", withValue("schemaVersion", R"(1,"x":-)"), none},
         DecodeRow{"exponentWithoutDigits", withValue("schemaVersion", R"(1,"x":[1e+])"), none},
         DecodeRow{"notANumber", withValue("schemaVersion", R"(1,"x":NaN)"), none},
         DecodeRow{"infinity", withValue("schemaVersion", R"(1,"x":Infinity)"), none},
         DecodeRow{"truncatedTrue", withValue("schemaVersion", R"(1,"x":tru)"), none},
         DecodeRow{"longerTrue", withValue("schemaVersion", R"(1,"x":truex)"), none},
         DecodeRow{"truncatedNull", withValue("schemaVersion", R"(1,"x":nul)"), none},
         DecodeRow{"badEscape", withValue("schemaVersion", R"(1,"x":"\q")"), none},
         DecodeRow{"shortUnicodeEscape", withValue("schemaVersion", R"(1,"x":"\u12")"), none},
         DecodeRow{"loneSurrogate", withValue("schemaVersion", R"(1,"x":"\ud800")"), none},
         DecodeRow{"controlCharacter", withValue("schemaVersion", "1,\"x\":\"a\tb\""), none},
         DecodeRow{"invalidUtf8", withValue("schemaVersion", "1,\"x\":\"\xff\""), none},
         DecodeRow{"invalidUtf8InKey", withValue("schemaVersion", "1,\"\xc3\":1"), none},
         DecodeRow{"comment", withValue("schemaVersion", "1 /* c */"), none},
         DecodeRow{"deepNesting", withValue("schemaVersion", ("1,\"x\":" + std::string(100000, '[')).c_str()),
                   none}});
}

TEST(DecodeSnapshotNumbers, updatedAtIsExactlyTheDoubleTheTextDenotes)
{
    // Texts whose double needs correct rounding: a tie past 2^53, a long decimal near the least
    // normal double, subnormals, the largest double, more digits than a double holds, and 1e-400,
    // which reads as zero rather than failing.
    for (const char* text :
         {"0.1", "86400.5", "736622400.123456789", "0.30000000000000004", "1e-7", "1.7976931348623157e308",
          "5e-324", "2.2250738585072011e-308", "-0.0", "9007199254740993", "123456789.98765432109876543210",
          "0.33333333333333333333", "-0.333333333333333333333333333333333333333333331", "1e-400",
          "123456789012345678901234567890", "7366224001E-1"}) {
        const std::optional<WidgetSnapshot> snapshot = decode(withValue("updatedAt", text));
        ASSERT_TRUE(snapshot) << text;
        // glibc's strtod rounds correctly, so it names the double the text denotes.
        EXPECT_EQ(snapshot->updatedAt.secondsSinceReferenceDate, std::strtod(text, nullptr)) << text;
    }
}

TEST(EncodeSnapshot, writesEveryKeyAndReadsBackEqual)
{
    // Edge values: all zero with no days, the largest qint64 with 112 days, 0.1 + 0.2, the double
    // just below a half second, a time before the reference date, 1e300 and the smallest
    // subnormal; each must be written with enough digits to read back the same double.
    const QList<WidgetSnapshot> snapshots = {
        expected(0, 0, 0, {}, 0),
        expected(1, std::numeric_limits<qint64>::max(), 6, oneTo(112), 0.1 + 0.2),
        expected(1, 12, 6, {0, 8, 0}, std::nextafter(736622400.5, 0.0)),
        expected(1, 1, 1, {1}, -978307200.000001),
        expected(1, 1, 1, {1}, 1e300),
        expected(1, 1, 1, {1}, 5e-324),
    };
    for (const WidgetSnapshot& snapshot : snapshots) {
        const std::optional<QByteArray> bytes = encodeSnapshot(snapshot);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(decodeSnapshot(*bytes), snapshot) << bytes->toStdString();
        // Each key must appear with its colon, and heatCounts as an array, even when the value is
        // zero or the list is empty.
        for (const char* key :
             {"\"schemaVersion\":", "\"dueCount\":", "\"streak\":", "\"heatCounts\":[", "\"updatedAt\":"}) {
            EXPECT_TRUE(bytes->contains(key)) << key << " in " << bytes->toStdString();
        }
    }
}

TEST(EncodeSnapshot, refusesAnUpdatedAtThatJsonCannotHold)
{
    // JSON has no number for infinity or NaN, so encoding yields nothing for either.
    for (const double seconds : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(encodeSnapshot(expected(1, 1, 1, {}, seconds)), std::nullopt);
    }
}

} // namespace
} // namespace BrenvoWidgets
