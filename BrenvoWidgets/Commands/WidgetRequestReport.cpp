/*
 * Formats provider replies for the timeline and snapshot commands. Each entry is classified at its
 * own date, which decides its state name and whether it gets a spoken summary; that summary is
 * told at the report's madeAt. toJson and toText give the same facts, printReports writes a list
 * of reports in either form, and isoDateText writes every date.
 */
#include "BrenvoWidgets/Commands/WidgetRequestReport.h"

#include "BrenvoWidgets/Snapshot/AccessibilitySummary.h"
#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace BrenvoWidgets {

namespace {

// The sentence the widgets give assistive technologies for the entry's figures; none when they
// show a message instead.
std::optional<QString> spokenSummary(const ContentState& state, Platform::Date madeAt)
{
    // Only figures have a summary; a stale one mentions its age at madeAt.
    switch (state.kind()) {
    case ContentState::Case::current:
    case ContentState::Case::stale:
        return accessibilitySummary(*state.snapshot(), state.kind() == ContentState::Case::stale, madeAt);
    case ContentState::Case::expired:
    case ContentState::Case::unavailable:
        break;
    }
    return std::nullopt;
}

QJsonObject entryJson(const BrenvoEntry& entry, Platform::Date madeAt)
{
    const ContentState state = ContentState::classify(entry.snapshot, entry.date);
    const std::optional<QString> summary = spokenSummary(state, madeAt);
    // A missing snapshot or summary is written as JSON null rather than leaving its key out, so
    // every entry object has the same four keys.
    return QJsonObject{
        {QStringLiteral("date"), isoDateText(entry.date)},
        {QStringLiteral("snapshot"),
         entry.snapshot ? QJsonValue(snapshotJsonObject(*entry.snapshot)) : QJsonValue()},
        {QStringLiteral("state"), contentStateNames.name(state.kind())},
        {QStringLiteral("accessibilitySummary"), summary ? QJsonValue(*summary) : QJsonValue()},
    };
}

QString snapshotText(const WidgetSnapshot& snapshot)
{
    // The fourth figure is the number of heat counts in the record.
    return QStringLiteral("version %1, %2 due, streak %3, %4 days of reviews, updated %5")
        .arg(snapshot.schemaVersion)
        .arg(snapshot.dueCount)
        .arg(snapshot.streak)
        .arg(snapshot.heatCounts.size())
        .arg(isoDateText(snapshot.updatedAt));
}

} // namespace

QString isoDateText(Platform::Date date)
{
    // These are the bounds of the years 1 to 9999 in milliseconds. The comparison is negated so
    // that NaN, for which every comparison is false, also takes the fallback.
    constexpr double firstMillisecond = -62135596800000.0; // 0001-01-01T00:00:00Z
    constexpr double endMillisecond = 253402300800000.0;   // 10000-01-01T00:00:00Z
    const double milliseconds = date.unixSeconds() * 1000;
    if (!(milliseconds >= firstMillisecond && milliseconds < endMillisecond)) {
        // 17 significant digits are enough to write any double so that it reads back exactly.
        return QString::number(date.secondsSinceReferenceDate, 'g', 17);
    }
    return date.toDateTime().toString(Qt::ISODateWithMs);
}

QJsonObject WidgetRequestReport::toJson() const
{
    QJsonArray entryArray;
    for (const BrenvoEntry& entry : entries) {
        entryArray.append(entryJson(entry, madeAt));
    }
    // reloadAfter is left out rather than set to null when there is none, so a snapshot report has
    // only kind and entries.
    QJsonObject object{{QStringLiteral("kind"), kind}, {QStringLiteral("entries"), entryArray}};
    if (reloadAfter) {
        object.insert(QStringLiteral("reloadAfter"), isoDateText(*reloadAfter));
    }
    return object;
}

QString WidgetRequestReport::toText() const
{
    // The kind sits on its own line. Each entry follows with its date and state indented by two
    // spaces, and its snapshot and summary indented by four.
    QString text = kind + u'\n';
    for (const BrenvoEntry& entry : entries) {
        const ContentState state = ContentState::classify(entry.snapshot, entry.date);
        text += QStringLiteral("  entry %1: %2\n")
                    .arg(isoDateText(entry.date), contentStateNames.name(state.kind()));
        text += entry.snapshot ? QStringLiteral("    snapshot: %1\n").arg(snapshotText(*entry.snapshot))
                               : QStringLiteral("    no snapshot\n");
        if (const std::optional<QString> summary = spokenSummary(state, madeAt)) {
            text += QStringLiteral("    accessibility summary: %1\n").arg(*summary);
        }
    }
    if (reloadAfter) {
        text += QStringLiteral("  reload after %1\n").arg(isoDateText(*reloadAfter));
    }
    return text;
}

void printReports(const QList<WidgetRequestReport>& reports, bool json, Platform::TextOutput& out)
{
    if (json) {
        QJsonArray array;
        for (const WidgetRequestReport& report : reports) {
            array.append(report.toJson());
        }
        // All reports go into one array, so the output stays a single JSON document even when
        // several kinds are asked.
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return;
    }
    // Each text report already ends with a newline, so they are written one after another.
    for (const WidgetRequestReport& report : reports) {
        out << report.toText();
    }
}

} // namespace BrenvoWidgets
