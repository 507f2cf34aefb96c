/*
 * Builds the compact JSON reply sent to the extension, leaving out an empty message or detail, so
 * a plain status gives {"status":"shown"}.
 */
#include "BrenvoShare/BrowserHost/BrowserReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace BrenvoShare {

QByteArray browserReply(BrowserReplyStatus status, const QString& message, const QString& detail)
{
    QJsonObject reply{{QStringLiteral("status"), browserReplyStatusNames.name(status)}};
    if (!message.isEmpty()) {
        reply.insert(QStringLiteral("message"), message);
    }
    if (!detail.isEmpty()) {
        reply.insert(QStringLiteral("detail"), detail);
    }
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace BrenvoShare
