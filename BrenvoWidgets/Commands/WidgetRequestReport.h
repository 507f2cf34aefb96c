#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "Platform/Base/Date.h"
#include "Platform/Files/TextOutput.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace BrenvoWidgets {

// What one provider request answered for one widget, as the commands print it.
struct WidgetRequestReport
{
    QString kind;
    QList<BrenvoEntry> entries;
    std::optional<Platform::Date> reloadAfter; // a timeline's reload date; none for a snapshot
    // When the report was made: the spoken summary of a stale snapshot gives its age at it.
    Platform::Date madeAt;

    // {"kind", "entries": [{"date", "snapshot" (the record's JSON form) or null, "state"
    // (current, stale, expired or unavailable, judged at the entry's date), "accessibilitySummary"
    // (what assistive technologies read for the figures; null when a message is shown instead)}],
    // "reloadAfter" (timelines only)}; dates as ISO 8601 in UTC.
    QJsonObject toJson() const;

    // The same for a reader, one fact a line.
    QString toText() const;
};

// Prints the reports, in order: as one indented JSON array of their toJson(), or their toText().
void printReports(const QList<WidgetRequestReport>& reports, bool json, Platform::TextOutput& out);

// The date as ISO 8601 in UTC with milliseconds ("2001-01-02T00:00:00.000Z"); a date outside the
// years 1 to 9999, or not a number, as its seconds since 2001-01-01T00:00:00Z.
QString isoDateText(Platform::Date date);

} // namespace BrenvoWidgets
