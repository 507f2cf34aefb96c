/*
 * Builds the stored file name and shortens the name by whole user-perceived characters until the
 * UTF-8 file name fits in 255 bytes.
 */
#include "BrenvoShare/Inbox/StoredDocumentName.h"

#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Text/Strings.h"

namespace BrenvoShare {

namespace {

constexpr qsizetype longestFileNameBytes = 255;

QString fileName(const QString& uuid, const QString& name)
{
    return uuid + u'-' + name + QStringLiteral(".pdf");
}

bool fits(const QString& fileName)
{
    return fileName.toUtf8().size() <= longestFileNameBytes;
}

} // namespace

QString storedDocumentFileName(const QString& uuid, const QString& cleanedName)
{
    QString name = cleanedName;
    // The cleaned name has at most longestDocumentName user-perceived characters.
    for (qsizetype count = longestDocumentName - 1; !fits(fileName(uuid, name)) && count >= 0; --count) {
        name = Platform::firstGraphemeClusters(cleanedName, count);
    }
    // An empty cleaned name, or one cut down to nothing, is replaced by defaultDocumentName.
    return fileName(uuid, name.isEmpty() ? QString(defaultDocumentName) : name);
}

} // namespace BrenvoShare
