#include "Platform/Files/NewFolders.h"

#include "Platform/Base/SystemError.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace Platform::NewFolders {

namespace {

// A folder that gained a new folder, held open: a confinement that comes later may not let its
// path be opened again, but lets what is open be synced. The note outlives the call that made it,
// and with it maybe the FileOperations that opened the folder, so it keeps the descriptor alone;
// the folder is synced through the FileOperations given to makeDurable().
struct NotedFolder
{
    QString path;
    FileDescriptor folder;
};

struct Noted
{
    std::mutex mutex;
    std::vector<NotedFolder> folders;
};

Noted& noted()
{
    static Noted instance;
    return instance;
}

bool exists(const QString& path, const FileOperations& files)
{
    try {
        files.attributes(path);
        return true;
    } catch (const SystemError& error) {
        return error.code() != ENOENT;
    }
}

// The folders that gain a new entry when `path` is made with the missing folders above it: the
// nearest existing folder over it, and each missing one but `path`.
QStringList foldersGainingEntries(const QString& path, const FileOperations& files)
{
    QStringList folders;
    for (QString folder = QDir::cleanPath(path); !exists(folder, files);) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        if (slash < 0) {
            break;
        }
        folder = slash == 0 ? QStringLiteral("/") : folder.left(slash);
        folders.prepend(folder);
    }
    return folders;
}

} // namespace

void create(const QString& path, unsigned mode, const FileOperations& files)
{
    const QStringList gaining = foldersGainingEntries(path, files);
    files.createDirectory(path, mode);
    Noted& state = noted();
    const std::lock_guard lock(state.mutex);
    for (const QString& folder : gaining) {
        const auto sameFolder = [&](const NotedFolder& other) { return other.path == folder; };
        if (std::any_of(state.folders.begin(), state.folders.end(), sameFolder)) {
            continue;
        }
        state.folders.push_back({folder, files.openDirectoryFollowingLinks(folder).releaseDescriptor()});
    }
}

void makeDurable(const FileOperations& files)
{
    Noted& state = noted();
    const std::lock_guard lock(state.mutex);
    while (!state.folders.empty()) {
        const NotedFolder& next = state.folders.front();
        files.sync(next.folder, next.path);
        state.folders.erase(state.folders.begin());
    }
}

} // namespace Platform::NewFolders
