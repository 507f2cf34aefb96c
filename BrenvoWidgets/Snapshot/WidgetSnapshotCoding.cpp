#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"

#include "Platform/Formats/OnDemandJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <simdjson.h>

namespace BrenvoWidgets {

namespace {

namespace ondemand = simdjson::ondemand;
using Platform::OnDemandJson::isJsonNumber;
using Platform::OnDemandJson::withoutTrailingSpace;
using simdjson::error_code;
using Value = simdjson::simdjson_result<ondemand::value>;

// Deeper nesting inside an ignored value is refused rather than walked; the record itself is
// two levels deep.
constexpr int maximumDepth = 256;

// The five fields as read, before the record's construction normalises them.
struct DecodedFields
{
    qint64 schemaVersion = 0;
    std::optional<qint64> dueCount;
    std::optional<qint64> streak;
    std::optional<QList<qint64>> heatCounts;
    std::optional<double> updatedAt;
};

// Reads any JSON number as the double it denotes, correctly rounded. simdjson's on-demand readers
// are not used for this: get_double() misreads decimals of more than 19 significant digits
// (0.33333333333333333333 as 0.1488...) and get_number() refuses integers beyond 64 bits. A
// number too small for a double reads as zero, as JSON readers do; one too large is refused.
error_code readDouble(Value value, double& into)
{
    std::string_view token;
    if (const error_code error = value.raw_json_token().get(token)) {
        return error;
    }
    token = withoutTrailingSpace(token);
    if (!isJsonNumber(token)) {
        return simdjson::INCORRECT_TYPE;
    }
    // The token is followed by a character that ends the number, so strtod reads exactly the
    // token; in the C locale, whatever locale the program runs in.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const double number = strtod_l(token.data(), nullptr, cLocale);
    if (std::isinf(number)) {
        return simdjson::NUMBER_ERROR;
    }
    into = number;
    return simdjson::SUCCESS;
}

error_code readInteger(Value value, std::optional<qint64>& into)
{
    int64_t integer = 0;
    if (const error_code error = value.get_int64().get(integer)) {
        return error;
    }
    into = integer;
    return simdjson::SUCCESS;
}

error_code readIntegers(Value value, std::optional<QList<qint64>>& into)
{
    ondemand::array array;
    if (const error_code error = value.get_array().get(array)) {
        return error;
    }
    QList<qint64> integers;
    for (auto element : array) {
        int64_t integer = 0;
        if (const error_code error = element.get_int64().get(integer)) {
            return error;
        }
        integers.append(integer);
    }
    into = std::move(integers);
    return simdjson::SUCCESS;
}

error_code readSchemaVersion(Value value, qint64& into)
{
    bool isNull = false;
    if (const error_code error = value.is_null().get(isNull)) {
        return error;
    }
    if (isNull) {
        into = 0;
        return simdjson::SUCCESS;
    }
    std::optional<qint64> version;
    if (const error_code error = readInteger(value, version)) {
        return error;
    }
    into = *version;
    return simdjson::SUCCESS;
}

error_code readField(std::optional<WidgetSnapshot::CodingKeys> key, Value value, DecodedFields& fields)
{
    if (!key) {
        // The field is one level into the record.
        return Platform::OnDemandJson::skipValue(value, maximumDepth - 1);
    }
    switch (*key) {
    case WidgetSnapshot::CodingKeys::schemaVersion:
        return readSchemaVersion(value, fields.schemaVersion);
    case WidgetSnapshot::CodingKeys::dueCount:
        return readInteger(value, fields.dueCount);
    case WidgetSnapshot::CodingKeys::streak:
        return readInteger(value, fields.streak);
    case WidgetSnapshot::CodingKeys::heatCounts:
        return readIntegers(value, fields.heatCounts);
    case WidgetSnapshot::CodingKeys::updatedAt: {
        double seconds = 0;
        if (const error_code error = readDouble(value, seconds)) {
            return error;
        }
        fields.updatedAt = seconds;
        return simdjson::SUCCESS;
    }
    }
    return simdjson::INCORRECT_TYPE;
}

// The record's decodable form: reads every field of the object, fails on the first error and
// when a required key is missing.
std::optional<WidgetSnapshot> decodeObject(ondemand::object object)
{
    DecodedFields fields;
    for (auto field : object) {
        std::string_view key;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        if (readField(codingKeyNames.value(key), field.value(), fields) != simdjson::SUCCESS) {
            return std::nullopt;
        }
    }
    if (!fields.dueCount || !fields.streak || !fields.heatCounts || !fields.updatedAt) {
        return std::nullopt;
    }
    return WidgetSnapshot(fields.schemaVersion, *fields.dueCount, *fields.streak,
                          std::move(*fields.heatCounts), Platform::Date{*fields.updatedAt});
}

} // namespace

std::optional<WidgetSnapshot> decodeSnapshot(QByteArrayView bytes)
{
    const simdjson::padded_string json(bytes.data(), static_cast<std::size_t>(bytes.size()));
    ondemand::parser parser;
    ondemand::document document;
    if (parser.iterate(json).get(document) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    ondemand::object object;
    if (document.get_object().get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    std::optional<WidgetSnapshot> snapshot = decodeObject(object);
    // Whatever follows the object makes the bytes something other than one JSON object. Past the
    // last token the document has no current location.
    const bool atEnd = document.current_location().error() == simdjson::OUT_OF_BOUNDS;
    if (!snapshot || !atEnd) {
        return std::nullopt;
    }
    if (snapshot->schemaVersion < 0 || snapshot->schemaVersion > WidgetSnapshot::currentSchemaVersion) {
        return std::nullopt;
    }
    return snapshot;
}

QJsonObject snapshotJsonObject(const WidgetSnapshot& snapshot)
{
    QJsonArray heatCounts;
    for (const qint64 count : snapshot.heatCounts) {
        heatCounts.append(count);
    }
    using Key = WidgetSnapshot::CodingKeys;
    return QJsonObject{
        {codingKeyNames.name(Key::schemaVersion), snapshot.schemaVersion},
        {codingKeyNames.name(Key::dueCount), snapshot.dueCount},
        {codingKeyNames.name(Key::streak), snapshot.streak},
        {codingKeyNames.name(Key::heatCounts), heatCounts},
        {codingKeyNames.name(Key::updatedAt), snapshot.updatedAt.secondsSinceReferenceDate},
    };
}

std::optional<QByteArray> encodeSnapshot(const WidgetSnapshot& snapshot)
{
    if (!std::isfinite(snapshot.updatedAt.secondsSinceReferenceDate)) {
        return std::nullopt;
    }
    return QJsonDocument(snapshotJsonObject(snapshot)).toJson(QJsonDocument::Compact);
}

} // namespace BrenvoWidgets
