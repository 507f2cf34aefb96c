#include "BrenvoShare/Inbox/SharedDocuments.h"

#include "BrenvoShare/Inbox/DocumentName.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Inbox/StoredDocumentName.h"
#include "Platform/Foundation/Uuid.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BrenvoShare {

namespace {

const QByteArray pdfSignature = QByteArrayLiteral("%PDF-");

// Gives the complete copy at `temporary` its final name, failing rather than replacing a file.
void publish(const QString& temporary, const QString& target)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
        // The file system cannot rename without replacing; a hard link cannot replace either.
        result = ::link(from.constData(), to.constData());
        if (result == 0) {
            ::unlink(from.constData());
        }
    }
    if (result != 0) {
        throw Platform::SystemError(errno, QStringLiteral("rename"), target);
    }
}

// Copies `source` into `folder` as `fileName`, under a hidden name until the copy is complete.
void copyIntoFolder(const Platform::FileOperations& files, const QString& source, const QString& folder,
                    const QString& fileName)
{
    const QString temporary =
        folder + QStringLiteral("/.") + Platform::randomUuidString() + QStringLiteral(".partial");
    try {
        files.copyFile(source, temporary);
        publish(temporary, folder + u'/' + fileName);
    } catch (const Platform::SystemError& error) {
        files.removeItemIgnoringErrors(temporary);
        throw InboxError(error);
    }
}

// The folder that holds `path`, with symbolic links resolved, or nothing when it does not exist.
QString resolvedParent(const QString& path)
{
    return QFileInfo(QFileInfo(path).path()).canonicalFilePath();
}

} // namespace

QString sharedDocumentsDirectory(InboxStorageMode mode, const Platform::FileOperations& files)
{
    const QString folder = inboxDirectory(mode, files) + u'/' + sharedDocumentsFolderName;
    passingOnSystemErrors([&] { files.createDirectory(folder); });
    return folder;
}

QString sharedDocumentsDirectory()
{
    return sharedDocumentsDirectory(processStorageMode());
}

SharedDocument saveSharedDocument(InboxStorageMode mode, const QUrl& source, const QString& name,
                                  const Platform::FileOperations& files)
{
    // Security-scoped access has no counterpart here, so there is nothing to start or end, and
    // reading the signature opens and closes the file within the call.
    const QString path = source.toLocalFile();
    const auto attributes = passingOnSystemErrors([&] { return files.attributes(path); });
    if (!attributes.isRegularFile || attributes.size < smallestDocumentSize ||
        attributes.size > largestDocumentSize) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadTooLarge);
    }
    const QByteArray signature =
        passingOnSystemErrors([&] { return files.readPrefix(path, pdfSignature.size()); });
    if (signature != pdfSignature) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadCorruptFile);
    }
    const QString cleanedName = cleanedDocumentName(name);
    const QString folder = sharedDocumentsDirectory(mode, files);
    const QString fileName = storedDocumentFileName(Platform::randomUuidString(), cleanedName);
    copyIntoFolder(files, path, folder, fileName);
    return SharedDocument{QUrl::fromLocalFile(folder + u'/' + fileName)};
}

SharedDocument saveSharedDocument(const QUrl& source, const QString& name)
{
    return saveSharedDocument(processStorageMode(), source, name);
}

void removeSharedDocument(InboxStorageMode mode, const QUrl& url, const Platform::FileOperations& files)
{
    const QString path = url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    const QString fileName = QFileInfo(path).fileName();
    const QString folder = sharedDocumentsDirectory(mode, files);
    const QString parent = QDir::isAbsolutePath(path) ? resolvedParent(path) : QString();
    if (fileName.isEmpty() || parent.isEmpty() || parent != QFileInfo(folder).canonicalFilePath()) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadNoPermission);
    }
    passingOnSystemErrors([&] { files.removeItem(parent + u'/' + fileName); });
}

void removeSharedDocument(const QUrl& url)
{
    removeSharedDocument(processStorageMode(), url);
}

} // namespace BrenvoShare
