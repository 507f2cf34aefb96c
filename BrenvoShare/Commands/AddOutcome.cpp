/*
 * Turns an AddOutcome into a QJsonObject with the five members its header lists. A missing pending
 * item or message becomes JSON null; the member is not left out.
 */
#include "BrenvoShare/Commands/AddOutcome.h"

#include <QJsonArray>

namespace BrenvoShare {

namespace {

QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject AddOutcome::json() const
{
    return QJsonObject{
        {QStringLiteral("status"), completed ? QStringLiteral("completed") : QStringLiteral("failed")},
        {QStringLiteral("storageMode"), storageModeName(storageMode)},
        {QStringLiteral("documents"), QJsonArray::fromStringList(documents)},
        {QStringLiteral("pendingItem"), orNull(pendingItem)},
        {QStringLiteral("message"), orNull(message)},
    };
}

} // namespace BrenvoShare
