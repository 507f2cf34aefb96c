#include "BrenvoShare/Inbox/PendingList.h"

#include "BrenvoShare/Inbox/ExclusiveFileLock.h"
#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingListCoding.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Base/Uuid.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/NewFolders.h"
#include "Platform/Files/StandardPaths.h"

#include <cerrno>

namespace BrenvoShare {

namespace {

QStringList loadFromDefaults(const Platform::FileOperations& files)
{
    const auto defaults = Platform::UserDefaults::open(appGroupIdentifier, files);
    return defaults ? defaults->stringArray(pendingListKey).value_or(QStringList()) : QStringList();
}

// The shared suite, or fileWriteNoPermission naming why it cannot be opened.
Platform::UserDefaults openSharedDefaultsForWriting(const Platform::FileOperations& files)
{
    try {
        return Platform::UserDefaults::openOrThrow(appGroupIdentifier, files);
    } catch (const Platform::SystemError& cause) {
        throw InboxError(Platform::CocoaError(Platform::CocoaError::fileWriteNoPermission), cause);
    }
}

void appendToDefaults(const QString& text, const Platform::FileOperations& files)
{
    Platform::UserDefaults defaults = openSharedDefaultsForWriting(files);
    // The read and the write form one BEGIN IMMEDIATE transaction, so no other appender writes
    // between them. The stored JSON is checked and the item spliced on, never decoded into a
    // list. A stored value that is not a pending list (of another type, or text that does not
    // decode) is kept: the error thrown rolls the transaction back.
    passingOnSystemErrors([&] {
        defaults.updateStored(pendingListKey, [&](const auto& current) {
            const bool isArray = current && current->type == QByteArrayView("array") && current->isText;
            if (current && !isArray) {
                throw InboxError::cocoa(Platform::CocoaError::fileReadCorruptFile);
            }
            auto json = encodePendingListAppending(current ? current->bytes : QByteArrayView("[]"), text);
            if (!json) {
                throw InboxError::cocoa(Platform::CocoaError::fileReadCorruptFile);
            }
            return Platform::UserDefaults::StoredValue{QByteArrayLiteral("array"), *std::move(json), true};
        });
    });
}

// The bytes of the pending file, or none when there is no file yet. Throws InboxError with the
// platform's error when it cannot be read (ELOOP for a symbolic link, which is never followed).
std::optional<QByteArray> readPendingFile(const Platform::DirectoryHandle& folder)
{
    try {
        return folder.readFile(pendingListFileName);
    } catch (const Platform::SystemError& error) {
        if (error.code() == ENOENT) {
            return std::nullopt;
        }
        throw InboxError(error);
    }
}

QStringList loadFromFile(const Platform::FileOperations& files)
{
    try {
        const auto json = readPendingFile(openFallbackDirectory(files));
        return json ? decodePendingList(*json).value_or(QStringList()) : QStringList();
    } catch (const InboxError&) {
        return QStringList();
    }
}

void appendToFile(const QString& text, const Platform::FileOperations& files)
{
    // Every file below is reached through the folder's descriptor, so a folder swapped for a link
    // after this point changes nothing.
    const Platform::DirectoryHandle folder = openFallbackDirectory(files);
    // Appenders in other threads and processes wait here, so none of them reads the list between
    // this read and this write. The lock has a file of its own because the write replaces
    // share-pending.json by renaming another file over it.
    // A holder that never lets go fails this append after the time app-group mode waits too.
    const ExclusiveFileLock lock = passingOnSystemErrors([&] {
        return ExclusiveFileLock(folder, pendingListLockFileName,
                                 std::chrono::milliseconds(Platform::UserDefaults::busyTimeoutMs));
    });
    const auto stored = readPendingFile(folder);
    // A stored list that cannot be read is kept as it is, not replaced by a list of one item.
    const auto json =
        encodePendingListAppending(stored ? QByteArrayView(*stored) : QByteArrayView("[]"), text);
    if (!json) {
        throw InboxError::cocoa(Platform::CocoaError::fileReadCorruptFile);
    }
    // A fallback folder this run made has a durable name before the list is published in it.
    passingOnSystemErrors([&] {
        Platform::NewFolders::makeDurable(files);
        folder.writeFileAtomically(pendingListFileName, *json, {.replacedFileKeepsMode = false});
    });
}

} // namespace

QString inboxChangedNotificationName()
{
    static const QString name = QStringLiteral("com.orvantel.app.share.inboxChanged");
    return name;
}

QStringList loadPendingItems(InboxStorageMode mode, const Platform::FileOperations& files)
{
    return mode == InboxStorageMode::appGroup ? loadFromDefaults(files) : loadFromFile(files);
}

void appendPendingItem(InboxStorageMode mode, const QString& text, const Platform::FileOperations& files)
{
    if (mode == InboxStorageMode::appGroup) {
        appendToDefaults(text, files);
    } else {
        appendToFile(text, files);
    }
}

void sweepUnfinishedPendingLists(InboxStorageMode mode) noexcept
{
    if (mode != InboxStorageMode::fallback) {
        return;
    }
    try {
        const Platform::DirectoryHandle folder = systemFileOperations().openDirectory(
            Platform::StandardPaths::dataHome() + u'/' + fallbackFolderName);
        // Every write of the list holds this lock from before it makes its new list until that is
        // renamed into place or removed: one found while the lock is held here is unfinished. Held
        // by another, it is left for a later start.
        const ExclusiveFileLock lock(folder, pendingListLockFileName, std::chrono::milliseconds(0));
        const QString prefix = u'.' + pendingListFileName + u'.';
        for (const QString& name : folder.entryNames()) {
            if (name.startsWith(prefix) && Platform::isUuidString(name.mid(prefix.size()))) {
                folder.removeFile(name);
            }
        }
    } catch (...) {
        // No fallback folder, a list in use, or one that cannot be removed: nothing to sweep now.
    }
}

} // namespace BrenvoShare
