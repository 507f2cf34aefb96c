#include "BrenvoShare/Inbox/SharedDocuments.h"

#include "BrenvoShare/Inbox/DocumentName.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Inbox/StoredDocumentName.h"
#include "Platform/Foundation/DirectoryHandle.h"
#include "Platform/Foundation/StandardPaths.h"
#include "Platform/Foundation/SystemError.h"
#include "Platform/Foundation/Uuid.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrenvoShare {

namespace {

// A folder that others could write to is not one to publish into: they could swap names in it.
constexpr Platform::DirectoryRequirements notWritableByOthers{true, 002};

const QByteArray pdfSignature = QByteArrayLiteral("%PDF-");

// Makes the complete file at `temporary` durable and this user's alone, then gives it its final
// name without replacing a file, and makes the name durable too.
void publish(const QString& temporary, const QString& target)
{
    const QByteArray from = QFile::encodeName(temporary);
    const Platform::FileDescriptor file(::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isValid() || ::fchmod(file.get(), 0600) != 0 || ::fsync(file.get()) != 0) {
        throw Platform::SystemError(errno, QStringLiteral("sync"), temporary);
    }
    const QFileInfo info(target);
    const Platform::DirectoryHandle folder =
        Platform::DirectoryHandle::open(info.path(), notWritableByOthers);
    folder.rename(QFileInfo(temporary).fileName(), folder, info.fileName());
    folder.sync();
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

bool linkIsRefusedHere(int error)
{
    return error == EXDEV || error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

// Publishes this run's own staging copy by giving it a second name in SharedDocuments: the copy
// is already whole, synced and private, so nothing is copied again. Returns false where the file
// system refuses the link, for a copy instead.
bool linkIntoFolder(const QString& stagingCopy, const QString& folder, const QString& fileName)
{
    const QFileInfo copy(stagingCopy);
    try {
        const Platform::DirectoryHandle staging =
            Platform::DirectoryHandle::open(copy.path(), Platform::DirectoryRequirements::privateToUser());
        const Platform::DirectoryHandle shared = Platform::DirectoryHandle::open(folder, notWritableByOthers);
        staging.link(copy.fileName(), shared, fileName);
        shared.sync();
        return true;
    } catch (const Platform::SystemError& error) {
        if (linkIsRefusedHere(error.code())) {
            return false;
        }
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
    passingOnSystemErrors([&] { files.createDirectory(folder, 0700); });
    return folder;
}

QString sharedDocumentsDirectory()
{
    return sharedDocumentsDirectory(processStorageMode());
}

QString stagingArea(InboxStorageMode mode)
{
    std::optional<QString> inbox;
    if (mode == InboxStorageMode::appGroup) {
        inbox = Platform::StandardPaths::groupContainerDirectory(appGroupIdentifier);
    }
    if (!inbox) {
        inbox = Platform::StandardPaths::applicationSupportDirectory() + u'/' + fallbackFolderName;
    }
    return *inbox + QStringLiteral("/.share-staging");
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
    const bool isStagingCopy = path.startsWith(stagingArea(mode) + u'/');
    if (!isStagingCopy || !linkIntoFolder(path, folder, fileName)) {
        copyIntoFolder(files, path, folder, fileName);
    }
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
