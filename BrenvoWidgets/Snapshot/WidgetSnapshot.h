#pragma once

#include "Platform/Base/Date.h"
#include "Platform/Base/EnumNames.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>

namespace BrenvoWidgets {

class ContentState;

// The figures the Brenvo application leaves for the widgets: cards due, the review streak, the
// review count of each of the last days (oldest first) and when the figures were produced.
//
// A plain value. The constructor normalises: negative counts become 0 and only the newest
// heatDayCount daily values are kept. schemaVersion and updatedAt are stored unchanged.
struct WidgetSnapshot
{
    using ContentState = BrenvoWidgets::ContentState;

    // The keys of the JSON form, in the order the record lists its fields.
    enum class CodingKeys { schemaVersion, dueCount, streak, heatCounts, updatedAt };

    // 16 weeks of 7 days: the most daily values a snapshot holds, and what the garden draws.
    static constexpr qsizetype heatDayCount = 112;
    // The highest schemaVersion a reader accepts; 0 stands for a record written without one.
    static constexpr qint64 currentSchemaVersion = 1;

    WidgetSnapshot(qint64 schemaVersion, qint64 dueCount, qint64 streak, QList<qint64> heatCounts,
                   Platform::Date updatedAt);

    qint64 schemaVersion;
    qint64 dueCount;
    qint64 streak;
    QList<qint64> heatCounts;
    Platform::Date updatedAt;

    // Equal field by field; updatedAt must denote exactly the same instant, without tolerance.
    friend bool operator==(const WidgetSnapshot&, const WidgetSnapshot&) = default;
};

// The keys' names in the JSON form, which are the fields' own names.
inline constexpr auto codingKeyNames = Platform::enumNames<WidgetSnapshot::CodingKeys>({
    {WidgetSnapshot::CodingKeys::schemaVersion, "schemaVersion"},
    {WidgetSnapshot::CodingKeys::dueCount, "dueCount"},
    {WidgetSnapshot::CodingKeys::streak, "streak"},
    {WidgetSnapshot::CodingKeys::heatCounts, "heatCounts"},
    {WidgetSnapshot::CodingKeys::updatedAt, "updatedAt"},
});

} // namespace BrenvoWidgets
