#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"

#include <algorithm>
#include <array>
#include <utility>

namespace BrenvoWidgets {

WidgetSnapshot::WidgetSnapshot(qint64 schemaVersion_, qint64 dueCount_, qint64 streak_,
                               QList<qint64> heatCounts_, Platform::Date updatedAt_)
    : schemaVersion(schemaVersion_), dueCount(std::max<qint64>(0, dueCount_)),
      streak(std::max<qint64>(0, streak_)), heatCounts(std::move(heatCounts_)), updatedAt(updatedAt_)
{
    if (heatCounts.size() > heatDayCount) {
        heatCounts.remove(0, heatCounts.size() - heatDayCount);
    }
    for (qint64& count : heatCounts) {
        count = std::max<qint64>(0, count);
    }
}

namespace {

constexpr std::array<std::pair<WidgetSnapshot::CodingKeys, std::string_view>, 5> codingKeyNames{{
    {WidgetSnapshot::CodingKeys::schemaVersion, "schemaVersion"},
    {WidgetSnapshot::CodingKeys::dueCount, "dueCount"},
    {WidgetSnapshot::CodingKeys::streak, "streak"},
    {WidgetSnapshot::CodingKeys::heatCounts, "heatCounts"},
    {WidgetSnapshot::CodingKeys::updatedAt, "updatedAt"},
}};

} // namespace

QLatin1String codingKeyName(WidgetSnapshot::CodingKeys key)
{
    const std::string_view name = codingKeyNames[static_cast<std::size_t>(key)].second;
    return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<WidgetSnapshot::CodingKeys> codingKeyNamed(std::string_view name)
{
    for (const auto& [key, keyName] : codingKeyNames) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace BrenvoWidgets
