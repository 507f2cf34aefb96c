#include "Platform/Files/NewFolders.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform::NewFolders {

namespace {

// A folder that gained a new folder, held open: a confinement that comes later may not let its
// path be opened again, but lets what is open be synced.
struct NotedFolder
{
    QString path;
    FileDescriptor descriptor;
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

bool exists(const QString& path)
{
    struct stat status
    {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
}

// The folders that gain a new entry when `path` is made with the missing folders above it: the
// nearest existing folder over it, and each missing one but `path`.
QStringList foldersGainingEntries(const QString& path)
{
    QStringList folders;
    for (QString folder = QDir::cleanPath(path); !exists(folder);) {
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
    const QStringList gaining = foldersGainingEntries(path);
    files.createDirectory(path, mode);
    Noted& state = noted();
    const std::lock_guard lock(state.mutex);
    for (const QString& folder : gaining) {
        const auto sameFolder = [&](const NotedFolder& other) { return other.path == folder; };
        if (std::any_of(state.folders.begin(), state.folders.end(), sameFolder)) {
            continue;
        }
        FileDescriptor descriptor(
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!descriptor.isValid()) {
            SystemCalls::fail("open folder", folder, errno);
        }
        state.folders.push_back({folder, std::move(descriptor)});
    }
}

void makeDurable()
{
    Noted& state = noted();
    const std::lock_guard lock(state.mutex);
    while (!state.folders.empty()) {
        const NotedFolder& folder = state.folders.front();
        if (::fsync(folder.descriptor.get()) != 0) {
            SystemCalls::fail("sync", folder.path, errno);
        }
        state.folders.erase(state.folders.begin());
    }
}

} // namespace Platform::NewFolders
