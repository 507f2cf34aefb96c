// FileOperations' work in open folders: the real side of every DirectoryHandle operation.
#include "Platform/Base/SystemError.h"
#include "Platform/Base/Uuid.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Folder opens fail with ENOTDIR on a non-folder. Because of O_NOFOLLOW, they fail on a symbolic
// link as the last path component, so a link cannot redirect an open into another folder.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

using SystemCalls::fail;

// The name as one native path component; anything that could leave the folder is refused.
QByteArray component(const QString& name, const QString& shownPath)
{
    // For example, "a/b", "..", or an empty name is reported through fail as EINVAL against
    // `shownPath`, before any system call uses it.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')) {
        fail("use", shownPath, EINVAL);
    }
    return QFile::encodeName(name);
}

void checkRequirements(int descriptor, DirectoryRequirements requirements, const QString& path)
{
    struct stat status
    {};
    // fstat inspects the descriptor already opened, so the folder that was checked is the one that
    // is used, even if the path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        fail("inspect", path, errno);
    }
    // The owner is compared with the effective uid. For the mode, with forbiddenModeBits 022 a
    // folder of mode 0775 gives 0775 & 022 = 020, which is nonzero and so refused with EPERM; 0755
    // gives 0 and passes.
    if ((requirements.ownedByUser && status.st_uid != ::geteuid()) ||
        (status.st_mode & requirements.forbiddenModeBits) != 0) {
        fail("open folder", path, EPERM);
    }
}

// A listing of the open folder `folder` from its first entry, on a duplicate of its descriptor
// (which shares its reading position); `operation` names a failure.
DIR* openListing(int folder, const char* operation, const QString& path)
{
    // closedir closes the descriptor the DIR wraps, so the listing gets its own duplicate and
    // `folder` stays open. If fdopendir fails, `listing` still owns the duplicate and closes it.
    FileDescriptor listing(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    DIR* directory = listing.isValid() ? ::fdopendir(listing.get()) : nullptr;
    if (directory == nullptr) {
        fail(operation, path, errno);
    }
    // From here the DIR owns the duplicate. Rewinding matters because the shared reading position
    // may have been left anywhere by an earlier listing.
    listing.release();
    ::rewinddir(directory);
    return directory;
}

// Removes everything inside the open folder `folder`, then nothing else.
void removeContents(int folder, const QString& path)
{
    DIR* directory = openListing(folder, "remove", path);
    int firstError = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        // A plain unlink handles files and symbolic links, including links to folders, which are
        // removed without following them.
        if (::unlinkat(folder, name.constData(), 0) == 0) {
            continue;
        }
        // A folder makes unlinkat fail with EISDIR on Linux or EPERM under POSIX. Any other
        // failure is recorded, and the loop goes on to remove as much as it can.
        if (errno != EISDIR && errno != EPERM) {
            firstError = firstError != 0 ? firstError : errno;
            continue;
        }
        const int child = ::openat(folder, name.constData(), directoryFlags);
        if (child < 0) {
            firstError = firstError != 0 ? firstError : errno;
            continue;
        }
        try {
            removeContents(child, path + u'/' + QFile::decodeName(name));
        } catch (const SystemError& error) {
            firstError = firstError != 0 ? firstError : error.code();
        }
        ::close(child);
        // The child is closed first, then removed as an empty folder. This fails with ENOTEMPTY if
        // its emptying failed.
        if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0) {
            firstError = firstError != 0 ? firstError : errno;
        }
    }
    ::closedir(directory);
    if (firstError != 0) {
        fail("remove", path, firstError);
    }
}

} // namespace

DirectoryHandle FileOperations::openAt(int parent, const QString& name, const QString& path,
                                       DirectoryRequirements requirements) const
{
    // The name is not checked here. openDirectory passes a whole path relative to the working
    // folder, and O_NOFOLLOW then covers only its last component.
    FileDescriptor descriptor(::openat(parent, QFile::encodeName(name).constData(), directoryFlags));
    if (!descriptor.isValid()) {
        fail("open folder", path, errno);
    }
    checkRequirements(descriptor.get(), requirements, path);
    return DirectoryHandle(std::move(descriptor), path, *this);
}

DirectoryHandle FileOperations::openDirectory(const QString& path, DirectoryRequirements requirements) const
{
    return openAt(AT_FDCWD, path, path, requirements);
}

DirectoryHandle FileOperations::openDirectoryFollowingLinks(const QString& path) const
{
    // Unlike openAt, this omits O_NOFOLLOW and checks no requirements, so links anywhere in `path`
    // are followed.
    FileDescriptor descriptor(
        ::openat(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isValid()) {
        fail("open folder", path, errno);
    }
    return DirectoryHandle(std::move(descriptor), path, *this);
}

DirectoryHandle FileOperations::openSubdirectory(const DirectoryHandle& folder, const QString& name,
                                                 DirectoryRequirements requirements) const
{
    // Called only for its check; openAt encodes the name again itself.
    component(name, folder.filePath(name));
    return openAt(folder.descriptor(), name, folder.filePath(name), requirements);
}

DirectoryHandle FileOperations::createSubdirectory(const DirectoryHandle& folder, const QString& name,
                                                   unsigned mode) const
{
    const QString path = folder.filePath(name);
    const QByteArray native = component(name, path);
    // Made private first, so nobody else can use it before it has its final mode.
    if (::mkdirat(folder.descriptor(), native.constData(), 0700) != 0) {
        fail("create folder", path, errno);
    }
    // The folder is reopened by name with any requirements, because it is the one just made with
    // mode 0700.
    DirectoryHandle made = openAt(folder.descriptor(), name, path, DirectoryRequirements::any());
    // fchmod, unlike mkdirat, is not reduced by the umask, so the folder ends with exactly `mode`.
    // The mask keeps the permission, setuid, setgid and sticky bits.
    if (::fchmod(made.descriptor(), mode & 07777) != 0) {
        fail("create folder", path, errno);
    }
    return made;
}

DirectoryHandle FileOperations::reopen(const DirectoryHandle& folder) const
{
    return openAt(folder.descriptor(), QStringLiteral("."), folder.path(), DirectoryRequirements::any());
}

FileDescriptor FileOperations::openFile(const DirectoryHandle& folder, const QString& name, int flags,
                                        unsigned mode) const
{
    const QString path = folder.filePath(name);
    const QByteArray native = component(name, path);
    FileDescriptor file(
        ::openat(folder.descriptor(), native.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file.isValid()) {
        fail((flags & O_CREAT) != 0 ? "create" : "open", path, errno);
    }
    return file;
}

QByteArray FileOperations::readFile(const DirectoryHandle& folder, const QString& name) const
{
    // With O_NONBLOCK, opening a FIFO does not wait for a writer.
    const FileDescriptor file = openFile(folder, name, O_RDONLY | O_NONBLOCK, 0);
    return SystemCalls::readBytes(file.get(), SystemCalls::ReadStart::offset, -1, folder.filePath(name));
}

void FileOperations::writeFileAtomically(const DirectoryHandle& folder, const QString& name,
                                         const QByteArray& data, AtomicWriteOptions options) const
{
    const QString path = folder.filePath(name);
    const QByteArray native = component(name, path);
    struct stat existing
    {};
    // fstatat follows a link here, and only a regular file lends its mode. For example, a replaced
    // file of 0640 gives a new file of 0640; a missing name gives newFileMode.
    const bool keepMode = options.replacedFileKeepsMode &&
                          ::fstatat(folder.descriptor(), native.constData(), &existing, 0) == 0 &&
                          S_ISREG(existing.st_mode);
    const mode_t mode = keepMode ? existing.st_mode & 07777 : options.newFileMode & 07777;
    // The temporary name lives in the same folder, so the final renameat is atomic, and it is
    // hidden by its leading dot. O_EXCL ensures that no existing file is reused.
    const QByteArray temporary = QFile::encodeName(u'.' + name + u'.' + randomUuidString());
    FileDescriptor file(::openat(folder.descriptor(), temporary.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isValid()) {
        fail("write", path, errno);
    }
    // `error` keeps only the first failure. Each later step runs only while it is still 0.
    int error = ::fchmod(file.get(), mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = SystemCalls::writeAll(file.get(), data);
    }
    if (error == 0 && ((options.durable && ::fsync(file.get()) != 0) || file.close() != 0)) {
        error = errno;
    }
    // renameat replaces any existing `name` atomically: readers see the old content or the new,
    // never part of it.
    if (error == 0 && ::renameat(folder.descriptor(), temporary.constData(), folder.descriptor(),
                                 native.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlinkat(folder.descriptor(), temporary.constData(), 0);
        fail("write", path, error);
    }
    if (options.durable) {
        // The new file is in place whether or not the folder's sync works.
        ::fsync(folder.descriptor());
    }
}

void FileOperations::rename(const DirectoryHandle& folder, const QString& name, const DirectoryHandle& target,
                            const QString& targetName, bool replace) const
{
    const QByteArray from = component(name, folder.filePath(name));
    const QByteArray to = component(targetName, target.filePath(targetName));
    // With RENAME_NOREPLACE, an existing target fails with EEXIST.
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    int result =
        ::renameat2(folder.descriptor(), from.constData(), target.descriptor(), to.constData(), flags);
    if (result != 0 && errno == EINVAL && !replace) {
        // The file system cannot rename without replacing; a hard link cannot replace either.
        result = ::linkat(folder.descriptor(), from.constData(), target.descriptor(), to.constData(), 0);
        if (result == 0) {
            ::unlinkat(folder.descriptor(), from.constData(), 0);
        }
    }
    if (result != 0) {
        fail("rename", target.filePath(targetName), errno);
    }
}

void FileOperations::removeFile(const DirectoryHandle& folder, const QString& name) const
{
    const QString path = folder.filePath(name);
    if (::unlinkat(folder.descriptor(), component(name, path).constData(), 0) != 0) {
        // Linux says EISDIR for a folder, POSIX allows EPERM; one answer for callers.
        fail("remove", path, errno == EPERM ? EISDIR : errno);
    }
}

void FileOperations::removeTree(const DirectoryHandle& folder, const QString& name) const
{
    const QString path = folder.filePath(name);
    const QByteArray native = component(name, path);
    // O_NOFOLLOW makes a link named `name` fail to open, so a link's target is never emptied.
    const DirectoryHandle tree = openAt(folder.descriptor(), name, path, DirectoryRequirements::any());
    removeContents(tree.descriptor(), path);
    if (::unlinkat(folder.descriptor(), native.constData(), AT_REMOVEDIR) != 0) {
        fail("remove", path, errno);
    }
}

QStringList FileOperations::entryNames(const DirectoryHandle& folder) const
{
    DIR* directory = openListing(folder.descriptor(), "list", folder.path());
    QStringList names;
    // Names come in readdir order, which is not sorted.
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(QFile::decodeName(name));
        }
    }
    ::closedir(directory);
    return names;
}

void FileOperations::sync(const FileDescriptor& file, const QString& path) const
{
    // A failing fsync is reported against `path`, which serves only to name the file.
    if (::fsync(file.get()) != 0) {
        fail("sync", path, errno);
    }
}

} // namespace Platform
