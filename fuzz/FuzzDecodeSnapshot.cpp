// Feeds arbitrary bytes to decodeSnapshot() and checks, besides the sanitizers:
// - a snapshot it returns keeps the record's invariants and survives encoding and decoding;
// - it never accepts bytes that simdjson's validating DOM parser finds malformed;
// - where the DOM parser reads the bytes, the record it finds there is the one returned.

#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"

#include <cstdint>
#include <cstdlib>
#include <simdjson.h>

using BrenvoWidgets::WidgetSnapshot;

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkInvariants(const WidgetSnapshot& snapshot)
{
    require(snapshot.schemaVersion >= 0 && snapshot.schemaVersion <= WidgetSnapshot::currentSchemaVersion);
    require(snapshot.dueCount >= 0 && snapshot.streak >= 0);
    require(snapshot.heatCounts.size() <= WidgetSnapshot::heatDayCount);
    for (const qint64 count : snapshot.heatCounts) {
        require(count >= 0);
    }
    const std::optional<QByteArray> encoded = BrenvoWidgets::encodeSnapshot(snapshot);
    require(encoded.has_value());
    require(BrenvoWidgets::decodeSnapshot(*encoded) == snapshot);
}

// The record's rules applied to a DOM tree, written independently of the decoder.
std::optional<WidgetSnapshot> referenceDecode(simdjson::dom::element root)
{
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    qint64 version = 0;
    std::optional<qint64> dueCount;
    std::optional<qint64> streak;
    std::optional<QList<qint64>> heatCounts;
    std::optional<double> updatedAt;
    for (const auto field : object) {
        const auto key = BrenvoWidgets::codingKeyNames.value(field.key);
        if (!key) {
            continue;
        }
        int64_t integer = 0;
        double seconds = 0;
        simdjson::dom::array array;
        switch (*key) {
        case WidgetSnapshot::CodingKeys::schemaVersion:
            if (field.value.is_null()) {
                version = 0;
            } else if (field.value.get_int64().get(integer) == simdjson::SUCCESS) {
                version = integer;
            } else {
                return std::nullopt;
            }
            break;
        case WidgetSnapshot::CodingKeys::dueCount:
        case WidgetSnapshot::CodingKeys::streak:
            if (field.value.get_int64().get(integer) != simdjson::SUCCESS) {
                return std::nullopt;
            }
            (*key == WidgetSnapshot::CodingKeys::dueCount ? dueCount : streak) = integer;
            break;
        case WidgetSnapshot::CodingKeys::heatCounts:
            if (field.value.get_array().get(array) != simdjson::SUCCESS) {
                return std::nullopt;
            }
            heatCounts.emplace();
            for (const auto element : array) {
                if (element.get_int64().get(integer) != simdjson::SUCCESS) {
                    return std::nullopt;
                }
                heatCounts->append(integer);
            }
            break;
        case WidgetSnapshot::CodingKeys::updatedAt:
            if (field.value.get_double().get(seconds) != simdjson::SUCCESS) {
                return std::nullopt;
            }
            updatedAt = seconds;
            break;
        }
    }
    if (!dueCount || !streak || !heatCounts || !updatedAt || version < 0 ||
        version > WidgetSnapshot::currentSchemaVersion) {
        return std::nullopt;
    }
    return WidgetSnapshot(version, *dueCount, *streak, *heatCounts, Platform::Date{*updatedAt});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const std::optional<WidgetSnapshot> snapshot = BrenvoWidgets::decodeSnapshot(bytes);
    if (snapshot) {
        checkInvariants(*snapshot);
    }

    // Shallower than the decoder's own limit, so that a depth the DOM parser accepts is one the
    // decoder accepts too.
    simdjson::dom::parser parser;
    require(parser.allocate(size, 128) == simdjson::SUCCESS);
    simdjson::dom::element root;
    const simdjson::error_code error = parser.parse(reinterpret_cast<const char*>(data), size).get(root);
    if (error == simdjson::SUCCESS) {
        require(referenceDecode(root) == snapshot);
    } else if (error != simdjson::NUMBER_ERROR && error != simdjson::DEPTH_ERROR) {
        // A number beyond 64 bits or beyond the double range is valid JSON that the DOM parser
        // cannot hold, so only its other errors prove the bytes malformed.
        require(!snapshot);
    }
    return 0;
}
