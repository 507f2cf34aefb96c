#include "BrenvoShare/Commands/PrintDraftCommand.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "Platform/Foundation/Localization.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace BrenvoShare {

namespace {

QJsonValue optionalString(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// In the user's language, as the panel shows it.
std::optional<QString> localizedNotice(const ShareDraft& draft)
{
    const std::optional<QString> key = loadNotice(draft);
    return key ? std::optional(Platform::localizedString(*key)) : std::nullopt;
}

} // namespace

QJsonObject draftJson(const ShareDraft& draft)
{
    QJsonArray documents;
    for (const ShareDraftDocument& document : draft.documents) {
        documents.append(QJsonObject{{QStringLiteral("url"), document.url.toString(QUrl::FullyEncoded)},
                                     {QStringLiteral("name"), document.name},
                                     {QStringLiteral("byteCount"), document.byteCount}});
    }
    return QJsonObject{{QStringLiteral("providerText"), draft.providerText},
                       {QStringLiteral("contentText"), draft.contentText},
                       {QStringLiteral("link"), optionalString(draft.link)},
                       {QStringLiteral("documents"), documents},
                       {QStringLiteral("rejectedFiles"), QJsonArray::fromStringList(draft.rejectedFiles)},
                       {QStringLiteral("composeText"), composeText(draft)},
                       {QStringLiteral("loadNotice"), optionalString(localizedNotice(draft))}};
}

int printDraft(const QList<Platform::ExtensionItem>& items, std::FILE* out)
{
    const auto loader = ShareDraftLoader::create(stagingArea(processStorageMode()));
    loader->load(items, [loader, out](const ShareDraft& draft) {
        const QByteArray json = QJsonDocument(draftJson(draft)).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), out);
        std::fflush(out);
        // Printing ends the request the way Cancel does: the copies go with the folder.
        loader->removeTemporaryDirectory();
        QCoreApplication::exit(exitCompleted);
    });
    return QCoreApplication::exec();
}

} // namespace BrenvoShare
