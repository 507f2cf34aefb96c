/*
 * Streams one --add outcome as a compact JSON object and a newline, straight to the FILE, without
 * building a document first.
 */
#include "BrenvoShare/Commands/AddOutcomeJson.h"

#include "Platform/Formats/JsonStreamWriter.h"

namespace BrenvoShare {

void writeAddOutcomeJson(const AddOutcome& outcome, InboxStorageMode storageMode,
                         const std::optional<QString>& shownMessage, const QStringList& rejectedFiles,
                         std::FILE* out)
{
    // Stored documents are reported as local file paths taken from their URLs.
    QStringList documents;
    for (const SharedDocument& document : outcome.storedDocuments) {
        documents.append(document.url.toLocalFile());
    }
    // Members in the order of their names, as QJsonDocument orders them.
    Platform::JsonStreamWriter json(out, Platform::JsonStreamWriter::Format::compact);
    json.beginObject();
    json.key(u"documents");
    json.stringArray(documents);
    json.key(u"message");
    // A missing sentence or pending item is written as null.
    json.optionalString(shownMessage);
    json.key(u"pendingItem");
    json.optionalString(outcome.pendingItem);
    json.key(u"rejectedFiles");
    json.stringArray(rejectedFiles);
    json.key(u"status");
    // The status follows outcome.completed(), not whether a message was shown.
    json.string(outcome.completed() ? u"completed" : u"failed");
    json.key(u"storageMode");
    json.string(storageModeNames.name(storageMode));
    json.endObject();
    // The newline ends the single JSON line.
    std::fputc('\n', out);
}

} // namespace BrenvoShare
