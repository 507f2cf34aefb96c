/*
 * Reads a Purpose Export job's input, turns its URLs into brenvo-share's items, and writes the
 * line that reports the job's end. The input is framed as a decimal byte count on its own line,
 * followed by that many bytes of CBOR. Only a CBOR map counts as input; anything else gives an
 * empty object.
 */
#include "BrenvoShare/PurposeProgram/PurposeJob.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"

#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace BrenvoShare::PurposeJob {

namespace {

// KJob's error codes, which Purpose's jobs keep: the user's cancellation, and the first code of
// a job's own errors.
constexpr int killedJobError = 1;
constexpr int userDefinedError = 100;

} // namespace

std::optional<QJsonObject> input(const QByteArray& received)
{
    const qsizetype lineEnd = received.indexOf('\n');
    // With no newline yet, the size line itself is still incomplete.
    if (lineEnd < 0) {
        return std::nullopt;
    }
    bool isNumber = false;
    const qsizetype size = received.left(lineEnd).toLongLong(&isNumber);
    if (!isNumber || size < 0) {
        // A first line that is not a count cannot become valid by reading more, so an empty object
        // ends the wait.
        return QJsonObject();
    }
    // For "5\n" followed by three bytes, 3 < 5 and more is awaited; bytes beyond the count are
    // ignored.
    if (received.size() - lineEnd - 1 < size) {
        return std::nullopt;
    }
    const QCborValue value = QCborValue::fromCbor(received.mid(lineEnd + 1, size));
    return value.isMap() ? value.toMap().toJsonObject() : QJsonObject();
}

QStringList shareItems(const QJsonObject& input)
{
    QStringList items;
    for (const QJsonValue& entry : input.value(QStringLiteral("urls")).toArray()) {
        if (!entry.isString()) {
            continue;
        }
        const QUrl url(entry.toString());
        items.append(url.isLocalFile() ? url.toLocalFile() : entry.toString());
    }
    return items;
}

QByteArray endReport(int shareExitStatus, const QString& failureText)
{
    QJsonObject report;
    if (shareExitStatus == exitCompleted) {
        report.insert(QStringLiteral("output"), QJsonObject());
    } else if (shareExitStatus == exitCancelled) {
        // Applications show any error as a problem with its text: this one says what happened.
        report.insert(QStringLiteral("error"), killedJobError);
        report.insert(QStringLiteral("errorText"), QStringLiteral("Nothing was added to Brenvo."));
    } else {
        report.insert(QStringLiteral("error"), userDefinedError);
        report.insert(QStringLiteral("errorText"), failureText);
    }
    // One compact JSON object ended by a newline, for example {"output":{}} for a completed share.
    return QJsonDocument(report).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace BrenvoShare::PurposeJob
