#include "BrenvoShare/Inbox/SharedDocuments.h"

#include "BrenvoShare/Inbox/DocumentName.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Inbox/StoredDocumentName.h"
#include "Platform/Base/SystemError.h"
#include "Platform/Base/Uuid.h"
#include "Platform/Files/DirectoryHandle.h"
#include "Platform/Files/LockedFolder.h"
#include "Platform/Files/NewFolders.h"
#include "Platform/Files/StandardPaths.h"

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

const QString partialCopySuffix = QStringLiteral(".partial");

// Makes the new name `fileName` in `folder` durable. A name that cannot be made so is taken back
// (as far as it can be) before the error goes on: the caller knows of no document to remove, and
// a failed save leaves none.
void syncOrWithdraw(const Platform::DirectoryHandle& folder, const QString& fileName)
{
    try {
        folder.sync();
    } catch (const Platform::SystemError&) {
        try {
            folder.removeFile(fileName);
        } catch (const Platform::SystemError&) {
            // The sync's error is the one to report.
        }
        throw;
    }
}

// Copies the open file `source` into `folder` as `fileName`. The copy is made in a hidden folder
// of its own, ".<UUID>.partial", which this process holds locked until the copy has its name, so
// that a later start can tell the leftovers of a run that died from a copy under way. Folders
// this run made on the way to `folder` are made durable first. Once complete, the copy is made
// durable and this user's alone, then moved to its name without replacing a file, and the name
// is made durable too.
void copyIntoFolder(const Platform::FileOperations& files, const Platform::FileDescriptor& source,
                    const QString& folder, const QString& fileName)
{
    try {
        Platform::NewFolders::makeDurable(files);
        const Platform::LockedFolder partial(files.openDirectory(folder, notWritableByOthers),
                                             u'.' + Platform::randomUuidString() + partialCopySuffix, 0700);
        files.copyFile(source, partial.folder().filePath(fileName));
        const Platform::FileDescriptor copy = partial.folder().openFile(fileName, O_RDONLY);
        files.makeDurable(copy, partial.folder().filePath(fileName), 0600);
        partial.folder().rename(fileName, partial.parent(), fileName);
        syncOrWithdraw(partial.parent(), fileName);
    } catch (const Platform::SystemError& error) {
        throw InboxError(error);
    }
}

// Where the inbox folder is, as far as it exists: the group container when there is one, else
// the fallback folder, which a run that cannot make the container uses. Makes nothing.
QString inboxPath(InboxStorageMode mode, const Platform::FileOperations& files)
{
    if (mode == InboxStorageMode::appGroup) {
        const auto container = Platform::StandardPaths::groupContainerPath(appGroupIdentifier);
        if (container && files.isFolder(*container)) {
            return *container;
        }
    }
    return Platform::StandardPaths::dataHome() + u'/' + fallbackFolderName;
}

// The folder that holds `path`, with symbolic links resolved, or nothing when it cannot be
// resolved (it does not exist): no folder of ours.
QString resolvedParent(const QString& path, const Platform::FileOperations& files)
{
    try {
        return files.realPath(QFileInfo(path).path());
    } catch (const Platform::SystemError&) {
        return {};
    }
}

} // namespace

QString sharedDocumentsDirectory(InboxStorageMode mode, const Platform::FileOperations& files)
{
    const QString folder = inboxDirectory(mode, files) + u'/' + sharedDocumentsFolderName;
    passingOnSystemErrors([&] { Platform::NewFolders::create(folder, 0700, files); });
    return folder;
}

SharedDocument saveSharedDocument(InboxStorageMode mode, const Platform::FileDescriptor& source,
                                  const QString& name, const Platform::FileOperations& files)
{
    // Security-scoped access has no counterpart here, so there is nothing to start or end.
    const auto attributes = passingOnSystemErrors([&] { return files.attributes(source); });
    if (attributes.kind != Platform::FileKind::regularFile || attributes.size < smallestDocumentSize ||
        attributes.size > largestDocumentSize) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadTooLarge);
    }
    const QByteArray signature =
        passingOnSystemErrors([&] { return files.readPrefix(source, pdfSignature.size()); });
    if (signature != pdfSignature) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadCorruptFile);
    }
    const QString folder = sharedDocumentsDirectory(mode, files);
    const QString fileName = storedDocumentFileName(Platform::randomUuidString(), cleanedDocumentName(name));
    copyIntoFolder(files, source, folder, fileName);
    return SharedDocument{QUrl::fromLocalFile(folder + u'/' + fileName)};
}

SharedDocument saveSharedDocument(InboxStorageMode mode, const QUrl& source, const QString& name,
                                  const Platform::FileOperations& files)
{
    const QString path = source.toLocalFile();
    // Looked at before it is opened, so a FIFO or a device is never opened.
    const auto attributes = passingOnSystemErrors([&] { return files.attributes(path); });
    if (attributes.kind != Platform::FileKind::regularFile) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadTooLarge);
    }
    const Platform::FileDescriptor file = passingOnSystemErrors([&] { return files.openForReading(path); });
    return saveSharedDocument(mode, file, name, files);
}

void removeSharedDocument(InboxStorageMode mode, const QUrl& url, const Platform::FileOperations& files)
{
    const QString path = url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    const QString fileName = QFileInfo(path).fileName();
    const QString folder = sharedDocumentsDirectory(mode, files);
    const QString parent = QDir::isAbsolutePath(path) ? resolvedParent(path, files) : QString();
    if (fileName.isEmpty() || parent.isEmpty() ||
        parent != passingOnSystemErrors([&] { return files.realPath(folder); })) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadNoPermission);
    }
    passingOnSystemErrors([&] { files.removeItem(parent + u'/' + fileName); });
}

void sweepPartialCopies(InboxStorageMode mode) noexcept
{
    try {
        const Platform::FileOperations& files = systemFileOperations();
        const Platform::DirectoryHandle shared = files.openDirectory(
            inboxPath(mode, files) + u'/' + sharedDocumentsFolderName, notWritableByOthers);
        for (const QString& name : shared.entryNames()) {
            if (name.startsWith(u'.') && name.endsWith(partialCopySuffix)) {
                Platform::LockedFolder::removeIfAbandoned(shared, name);
            }
        }
    } catch (...) {
        // No SharedDocuments yet, or not one to touch: nothing to sweep.
    }
}

} // namespace BrenvoShare
