#include "BrenvoShare/Inbox/InboxDirectory.h"

#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Files/StandardPaths.h"

namespace BrenvoShare {

const Platform::FileOperations& systemFileOperations()
{
    static const Platform::FileOperations files;
    return files;
}

QString fallbackDirectory(const Platform::FileOperations& files)
{
    return openFallbackDirectory(files).path();
}

Platform::DirectoryHandle openFallbackDirectory(const Platform::FileOperations& files)
{
    return passingOnSystemErrors([&] {
        const QString folder =
            Platform::StandardPaths::applicationSupportDirectory() + u'/' + fallbackFolderName;
        // The inbox holds the user's documents: only the user may enter it, whatever the umask
        // (which can take no bits from 0700 but the owner's own).
        files.createDirectory(folder, 0700);
        // Opening it without following links refuses a link planted in its place (ENOTDIR) and a
        // folder that another user owns or may write in (EPERM): the inbox never lands there.
        return Platform::DirectoryHandle::open(folder);
    });
}

QString inboxDirectory(InboxStorageMode mode, const Platform::FileOperations& files)
{
    if (mode == InboxStorageMode::appGroup) {
        if (auto container = Platform::StandardPaths::groupContainerDirectory(appGroupIdentifier)) {
            // A link planted in its place, or a folder that another user owns or may write in, is
            // refused as the fallback folder is, rather than stored through.
            passingOnSystemErrors([&] { Platform::DirectoryHandle::open(*container); });
            return *container;
        }
    }
    return fallbackDirectory(files);
}

QString inboxDirectory()
{
    return inboxDirectory(processStorageMode());
}

} // namespace BrenvoShare
