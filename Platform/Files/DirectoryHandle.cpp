#include "Platform/Files/DirectoryHandle.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Base/Uuid.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

[[noreturn]] void fail(const char* operation, const QString& path, int code)
{
    throw SystemError(code, QString::fromLatin1(operation), path);
}

// The name as one native path component; anything that could leave the folder is refused.
QByteArray component(const QString& name, const QString& shownPath)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')) {
        fail("use", shownPath, EINVAL);
    }
    return QFile::encodeName(name);
}

void checkRequirements(int descriptor, DirectoryRequirements requirements, const QString& path)
{
    struct stat status
    {};
    if (::fstat(descriptor, &status) != 0) {
        fail("inspect", path, errno);
    }
    if ((requirements.ownedByUser && status.st_uid != ::geteuid()) ||
        (status.st_mode & requirements.forbiddenModeBits) != 0) {
        fail("open folder", path, EPERM);
    }
}

// Removes everything inside the open folder `folder`, then nothing else.
void removeContents(int folder, const QString& path)
{
    const int listing = ::dup(folder);
    DIR* directory = listing < 0 ? nullptr : ::fdopendir(listing);
    if (directory == nullptr) {
        const int error = errno;
        if (listing >= 0) {
            ::close(listing);
        }
        fail("remove", path, error);
    }
    ::rewinddir(directory);
    int firstError = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        if (::unlinkat(folder, name.constData(), 0) == 0) {
            continue;
        }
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

DirectoryHandle::DirectoryHandle(FileDescriptor descriptor, QString path)
    : m_descriptor(std::move(descriptor)), m_path(std::move(path))
{}

DirectoryHandle DirectoryHandle::openAt(int parent, const QString& name, const QString& path,
                                        DirectoryRequirements requirements)
{
    FileDescriptor descriptor(::openat(parent, QFile::encodeName(name).constData(), directoryFlags));
    if (!descriptor.isValid()) {
        fail("open folder", path, errno);
    }
    checkRequirements(descriptor.get(), requirements, path);
    return DirectoryHandle(std::move(descriptor), path);
}

DirectoryHandle DirectoryHandle::open(const QString& path, DirectoryRequirements requirements)
{
    return openAt(AT_FDCWD, path, path, requirements);
}

DirectoryHandle DirectoryHandle::openOrCreate(const QString& path, unsigned mode,
                                              DirectoryRequirements requirements)
{
    const QByteArray native = QFile::encodeName(path);
    const bool made = ::mkdir(native.constData(), 0700) == 0;
    if (!made && errno != EEXIST) {
        fail("create folder", path, errno);
    }
    FileDescriptor descriptor(::open(native.constData(), directoryFlags));
    if (!descriptor.isValid()) {
        fail("open folder", path, errno);
    }
    // Made private, so nobody else could use it before it gets the mode asked for, whatever the
    // umask. One that was there keeps its own.
    if (made && ::fchmod(descriptor.get(), mode & 07777) != 0) {
        fail("create folder", path, errno);
    }
    checkRequirements(descriptor.get(), requirements, path);
    return DirectoryHandle(std::move(descriptor), path);
}

QString DirectoryHandle::filePath(const QString& name) const
{
    return m_path + u'/' + name;
}

DirectoryHandle DirectoryHandle::openSubdirectory(const QString& name,
                                                  DirectoryRequirements requirements) const
{
    component(name, filePath(name));
    return openAt(descriptor(), name, filePath(name), requirements);
}

DirectoryHandle DirectoryHandle::createSubdirectory(const QString& name, unsigned mode) const
{
    const QString path = filePath(name);
    const QByteArray native = component(name, path);
    // Made private first, so nobody else can use it before it has its final mode.
    if (::mkdirat(descriptor(), native.constData(), 0700) != 0) {
        fail("create folder", path, errno);
    }
    DirectoryHandle folder = openAt(descriptor(), name, path, DirectoryRequirements::any());
    if (::fchmod(folder.descriptor(), mode & 07777) != 0) {
        fail("create folder", path, errno);
    }
    return folder;
}

DirectoryHandle DirectoryHandle::openOrCreateSubdirectory(const QString& name, unsigned mode,
                                                          DirectoryRequirements requirements) const
{
    const QString path = filePath(name);
    const QByteArray native = component(name, path);
    if (::mkdirat(descriptor(), native.constData(), 0700) == 0) {
        DirectoryHandle folder = openAt(descriptor(), name, path, DirectoryRequirements::any());
        if (::fchmod(folder.descriptor(), mode & 07777) != 0) {
            fail("create folder", path, errno);
        }
        checkRequirements(folder.descriptor(), requirements, path);
        return folder;
    }
    if (errno != EEXIST) {
        fail("create folder", path, errno);
    }
    return openAt(descriptor(), name, path, requirements);
}

FileDescriptor DirectoryHandle::openFile(const QString& name, int flags, unsigned mode) const
{
    const QString path = filePath(name);
    const QByteArray native = component(name, path);
    FileDescriptor file(::openat(descriptor(), native.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file.isValid()) {
        fail((flags & O_CREAT) != 0 ? "create" : "open", path, errno);
    }
    return file;
}

QByteArray DirectoryHandle::readFile(const QString& name) const
{
    const FileDescriptor file = openFile(name, O_RDONLY | O_NONBLOCK);
    constexpr qsizetype chunk = 1 << 16;
    QByteArray bytes;
    struct stat status
    {};
    if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(static_cast<qsizetype>(status.st_size) + 1);
    }
    qsizetype filled = 0;
    for (;;) {
        bytes.resize(filled + chunk);
        const ssize_t count = ::read(file.get(), bytes.data() + filled, chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno != EAGAIN) {
            fail("read", filePath(name), errno);
        }
        if (count <= 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

void DirectoryHandle::replaceFile(const QString& name, const QByteArray& data) const
{
    const QString path = filePath(name);
    component(name, path);
    const QString temporary = u'.' + name + u'.' + randomUuidString();
    FileDescriptor file = openFile(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600);
    qsizetype written = 0;
    int error = ::fchmod(file.get(), 0600) == 0 ? 0 : errno;
    while (error == 0 && written < data.size()) {
        const ssize_t count = ::write(file.get(), data.constData() + written, size_t(data.size() - written));
        if (count < 0 && errno != EINTR) {
            error = errno;
        }
        written += std::max<ssize_t>(count, 0);
    }
    if (error == 0 && (::fsync(file.get()) != 0 || file.close() != 0)) {
        error = errno;
    }
    if (error == 0) {
        try {
            rename(temporary, *this, name, true);
        } catch (const SystemError& renameError) {
            error = renameError.code();
        }
    }
    if (error != 0) {
        ::unlinkat(descriptor(), QFile::encodeName(temporary).constData(), 0);
        fail("write", path, error);
    }
    // The new file is in place whether or not the folder's sync works.
    ::fsync(descriptor());
}

void DirectoryHandle::link(const QString& name, const DirectoryHandle& target,
                           const QString& targetName) const
{
    const QByteArray from = component(name, filePath(name));
    const QByteArray to = component(targetName, target.filePath(targetName));
    if (::linkat(descriptor(), from.constData(), target.descriptor(), to.constData(), 0) != 0) {
        fail("link", target.filePath(targetName), errno);
    }
}

void DirectoryHandle::rename(const QString& name, const DirectoryHandle& target, const QString& targetName,
                             bool replace) const
{
    const QByteArray from = component(name, filePath(name));
    const QByteArray to = component(targetName, target.filePath(targetName));
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    int result = ::renameat2(descriptor(), from.constData(), target.descriptor(), to.constData(), flags);
    if (result != 0 && errno == EINVAL && !replace) {
        // The file system cannot rename without replacing; a hard link cannot replace either.
        result = ::linkat(descriptor(), from.constData(), target.descriptor(), to.constData(), 0);
        if (result == 0) {
            ::unlinkat(descriptor(), from.constData(), 0);
        }
    }
    if (result != 0) {
        fail("rename", target.filePath(targetName), errno);
    }
}

void DirectoryHandle::removeFile(const QString& name) const
{
    const QString path = filePath(name);
    if (::unlinkat(descriptor(), component(name, path).constData(), 0) != 0) {
        // Linux says EISDIR for a folder, POSIX allows EPERM; one answer for callers.
        fail("remove", path, errno == EPERM ? EISDIR : errno);
    }
}

void DirectoryHandle::removeTree(const QString& name) const
{
    const QString path = filePath(name);
    const QByteArray native = component(name, path);
    const DirectoryHandle folder = openAt(descriptor(), name, path, DirectoryRequirements::any());
    removeContents(folder.descriptor(), path);
    if (::unlinkat(descriptor(), native.constData(), AT_REMOVEDIR) != 0) {
        fail("remove", path, errno);
    }
}

QStringList DirectoryHandle::entryNames() const
{
    const int listing = ::dup(descriptor());
    DIR* directory = listing < 0 ? nullptr : ::fdopendir(listing);
    if (directory == nullptr) {
        const int error = errno;
        if (listing >= 0) {
            ::close(listing);
        }
        fail("list", m_path, error);
    }
    // The duplicate shares its reading position with this handle's descriptor.
    ::rewinddir(directory);
    QStringList names;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(QFile::decodeName(name));
        }
    }
    ::closedir(directory);
    return names;
}

void DirectoryHandle::sync() const
{
    if (::fsync(descriptor()) != 0) {
        fail("sync", m_path, errno);
    }
}

} // namespace Platform
