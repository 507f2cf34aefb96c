#include "BrenvoShare/Inbox/InboxDirectory.h"

#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Base/SystemError.h"
#include "Platform/Files/NewFolders.h"
#include "Platform/Files/StandardPaths.h"

#include <optional>

namespace BrenvoShare {

const Platform::FileOperations& systemFileOperations()
{
    return Platform::FileOperations::system();
}

QString fallbackDirectory(const Platform::FileOperations& files)
{
    return openFallbackDirectory(files).path();
}

Platform::DirectoryHandle openFallbackDirectory(const Platform::FileOperations& files)
{
    return passingOnSystemErrors([&] {
        const QString folder = Platform::StandardPaths::dataHome() + u'/' + fallbackFolderName;
        // The inbox holds the user's documents: only the user may enter it (or the data folder,
        // when that has to be made too), whatever the umask (which can take no bits from 0700 but
        // the owner's own).
        Platform::NewFolders::create(folder, 0700, files);
        // Opening it without following links refuses a link planted in its place (ENOTDIR) and a
        // folder that another user owns or may write in (EPERM): the inbox never lands there.
        return files.openDirectory(folder);
    });
}

namespace {

// The group container, made (mode 0700) with its parents when missing; none when it cannot be.
std::optional<QString> groupContainer(const Platform::FileOperations& files)
{
    const auto container = Platform::StandardPaths::groupContainerPath(appGroupIdentifier);
    try {
        if (container) {
            Platform::NewFolders::create(*container, 0700, files);
        }
    } catch (const Platform::SystemError&) {
        return std::nullopt;
    }
    return container;
}

} // namespace

QString inboxDirectory(InboxStorageMode mode, const Platform::FileOperations& files)
{
    if (mode == InboxStorageMode::appGroup) {
        if (auto container = groupContainer(files)) {
            // A link planted in its place, or a folder that another user owns or may write in, is
            // refused as the fallback folder is, rather than stored through.
            passingOnSystemErrors([&] { files.openDirectory(*container); });
            return *container;
        }
    }
    return fallbackDirectory(files);
}

} // namespace BrenvoShare
