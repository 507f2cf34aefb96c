#include "BrenvoShare/Commands/PrintDraftCommand.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "Platform/Formats/JsonStreamWriter.h"
#include "Platform/Localization/Localization.h"

#include <QCoreApplication>

namespace BrenvoShare {

namespace {

// In the user's language, as the panel shows it.
std::optional<QString> localizedNotice(const ShareDraft& draft)
{
    const std::optional<QString> key = loadNotice(draft);
    return key ? std::optional(Platform::localizedString(*key)) : std::nullopt;
}

} // namespace

void writeDraftJson(const ShareDraft& draft, std::FILE* out)
{
    // Members in the order of their names, as QJsonDocument orders them; the text is written
    // once per member straight from the draft, never copied into a document.
    Platform::JsonStreamWriter json(out, Platform::JsonStreamWriter::Format::indented);
    json.beginObject();
    json.key(u"composeText");
    json.string(composeText(draft));
    json.key(u"contentText");
    json.string(draft.contentText);
    json.key(u"documents");
    json.beginArray();
    for (const ShareDraftDocument& document : draft.documents) {
        json.beginObject();
        json.key(u"byteCount");
        json.number(document.byteCount);
        json.key(u"name");
        json.string(document.name);
        json.key(u"url");
        json.string(document.url.toString(QUrl::FullyEncoded));
        json.endObject();
    }
    json.endArray();
    json.key(u"link");
    json.optionalString(draft.link);
    json.key(u"loadNotice");
    json.optionalString(localizedNotice(draft));
    json.key(u"providerText");
    json.string(draft.providerText);
    json.key(u"rejectedFiles");
    json.stringArray(draft.rejectedFiles);
    json.endObject();
}

int printDraft(const QList<Platform::ExtensionItem>& items, std::FILE* out)
{
    const auto loader = ShareDraftLoader::create();
    loader->load(items, [out](const ShareDraft& draft) {
        writeDraftJson(draft, out);
        std::fflush(out);
        QCoreApplication::exit(exitCompleted);
    });
    return QCoreApplication::exec();
}

} // namespace BrenvoShare
