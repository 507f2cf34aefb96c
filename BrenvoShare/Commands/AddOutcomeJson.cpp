#include "BrenvoShare/Commands/AddOutcomeJson.h"

#include <QJsonArray>

namespace BrenvoShare {

namespace {

QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject addOutcomeJson(const AddOutcome& outcome, InboxStorageMode storageMode,
                           const std::optional<QString>& shownMessage, const QStringList& rejectedFiles)
{
    QStringList documents;
    for (const SharedDocument& document : outcome.storedDocuments) {
        documents.append(document.url.toLocalFile());
    }
    return QJsonObject{
        {QStringLiteral("status"),
         outcome.completed() ? QStringLiteral("completed") : QStringLiteral("failed")},
        {QStringLiteral("storageMode"), storageModeName(storageMode)},
        {QStringLiteral("documents"), QJsonArray::fromStringList(documents)},
        {QStringLiteral("pendingItem"), orNull(outcome.pendingItem)},
        {QStringLiteral("message"), orNull(shownMessage)},
        {QStringLiteral("rejectedFiles"), QJsonArray::fromStringList(rejectedFiles)},
    };
}

} // namespace BrenvoShare
