/*
 * This is the real file operations. Path operations clean and encode the path, make the system
 * call and turn errno into a SystemError through SystemCalls::fail. Removal and atomic writes by
 * path first open the parent folder with openParent. They then hand the last component to that
 * DirectoryHandle, so the work there is done relative to its descriptor.
 */
#include "Platform/Files/FileOperations.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/DirectoryHandle.h"
#include "Platform/Files/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

using SystemCalls::fail;

[[noreturn]] void failWithErrno(const char* operation, const QString& path)
{
    // Reads errno only when called, so it must come right after the failed call, before anything
    // that could change errno.
    fail(operation, path, errno);
}

QByteArray nativePath(const QString& path)
{
    // cleanPath removes "." parts, doubled slashes and ".." textually before the path is encoded
    // as a local file name.
    return QFile::encodeName(QDir::cleanPath(path));
}

bool isDirectory(const QByteArray& path)
{
    struct stat status
    {};
    // stat follows links, so a symbolic link to a folder counts as a folder.
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes path and any missing folder above it with mode. Returns whether the last folder was
// made by this call; an existing folder (also one made concurrently) is not an error.
bool makeDirectories(const QByteArray& path, mode_t mode, const QString& shownPath)
{
    // Example: "/a/b/c" where only "/a" exists. mkdir of c fails with ENOENT, the recursion makes
    // "/a/b", and the retry makes c and returns true.
    if (::mkdir(path.constData(), mode) == 0) {
        return true;
    }
    const int error = errno;
    if (error != ENOENT) {
        // EEXIST, but also EACCES or EROFS, are fine when the folder is there.
        if (isDirectory(path)) {
            return false;
        }
        fail("create folder", shownPath, error);
    }
    const qsizetype slash = path.lastIndexOf('/');
    // A slash at index 0 or none at all leaves no parent to make (e.g. "/x" or "x"), so the
    // original ENOENT is reported.
    if (slash <= 0) {
        fail("create folder", shownPath, error);
    }
    // The result is ignored: the parent only has to exist, whoever made it.
    makeDirectories(path.left(slash), mode, shownPath);
    if (::mkdir(path.constData(), mode) == 0) {
        return true;
    }
    const int lastError = errno;
    // On the retry only EEXIST is accepted, which covers another thread making the folder between
    // the two mkdir calls.
    if (lastError == EEXIST && isDirectory(path)) {
        return false;
    }
    fail("create folder", shownPath, lastError);
}

FileKind kindOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return FileKind::folder;
    case S_IFIFO:
        return FileKind::fifo;
    case S_IFSOCK:
        return FileKind::socket;
    case S_IFCHR:
        return FileKind::characterDevice;
    case S_IFBLK:
        return FileKind::blockDevice;
    default:
        // stat and fstat follow links, so S_IFLNK never arrives here; any type not listed counts
        // as a regular file.
        return FileKind::regularFile;
    }
}

FileAttributes attributesOf(const struct stat& status)
{
    return FileAttributes{static_cast<qint64>(status.st_size), kindOf(status.st_mode),
                          FileIdentity{quint64(status.st_dev), quint64(status.st_ino)}};
}

// Whether the file has a byte at offset.
bool hasByteAt(int in, qint64 offset)
{
    char byte = 0;
    ssize_t count = 0;
    do {
        // pread leaves the file offset as it is. It is retried on EINTR, and an error or end of
        // file both count as no byte.
        count = ::pread(in, &byte, 1, off_t(offset));
    } while (count < 0 && errno == EINTR);
    return count > 0;
}

// The file at path, opened for reading without waiting for a FIFO's writer.
FileDescriptor openWithoutBlocking(const QString& path)
{
    // O_NONBLOCK lets opening a FIFO with no writer return at once instead of waiting.
    FileDescriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isValid()) {
        failWithErrno("open", path);
    }
    return file;
}

// The folder above path, following symbolic links, and the last component's name.
std::pair<DirectoryHandle, QString> openParent(const FileOperations& files, const QString& path)
{
    // absolutePath resolves a relative path against the current folder. For "/", fileName is
    // empty, which the handle refuses.
    const QFileInfo info(QDir::cleanPath(path));
    return {files.openDirectoryFollowingLinks(info.absolutePath()), info.fileName()};
}

} // namespace

const FileOperations& FileOperations::system()
{
    // The instance is made once, on first use, with thread-safe initialisation.
    static const FileOperations files;
    return files;
}

void FileOperations::createDirectory(const QString& path, unsigned newFolderMode) const
{
    makeDirectories(nativePath(path), static_cast<mode_t>(newFolderMode & 07777), path);
}

void FileOperations::createPrivateDirectory(const QString& path) const
{
    const QByteArray native = nativePath(path);
    // True means this call made the folder with 0700 (the umask can only remove bits), so no
    // further check is needed.
    if (makeDirectories(native, 0700, path)) {
        return;
    }
    // The folder was there already (or another thread made it just now): trust it only if
    // nobody else could have made or changed it.
    struct stat status
    {};
    // lstat does not follow a link, so a planted symbolic link fails the folder test below with
    // ENOTDIR.
    if (::lstat(native.constData(), &status) != 0) {
        failWithErrno("create folder", path);
    }
    if (!S_ISDIR(status.st_mode)) {
        fail("create folder", path, ENOTDIR);
    }
    // The folder is refused if another user owns it or any group or other bit is set.
    if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
        fail("create folder", path, EPERM);
    }
}

FileDescriptor FileOperations::openForReading(const QString& path) const
{
    // The kind is checked with fstat on the open descriptor, so the check applies to the file
    // actually opened, not to whatever the path names later.
    FileDescriptor file = openWithoutBlocking(path);
    struct stat status
    {};
    if (::fstat(file.get(), &status) != 0) {
        failWithErrno("inspect", path);
    }
    if (!S_ISREG(status.st_mode)) {
        fail("open", path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    return file;
}

void FileOperations::copyFile(const FileDescriptor& source, const QString& target) const
{
    const FileAttributes before = attributes(source);
    const QByteArray nativeTarget = nativePath(target);
    // O_EXCL fails with EEXIST on any existing target, a symbolic link included, and leaves it
    // untouched.
    FileDescriptor out(::open(nativeTarget.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.isValid()) {
        failWithErrno("create", target);
    }
    int error = 0;
    // The umask may take bits away, never add them; the copy is this user's alone either way.
    if (::fchmod(out.get(), 0600) != 0) {
        error = errno;
    } else if (const qint64 copied = SystemCalls::copyBytes(source.get(), out.get(), before.size);
               copied < 0) {
        error = errno;
    } else if (copied != before.size || hasByteAt(source.get(), before.size)) {
        // Shrunk or grown while being copied: the copy would be neither the old file nor the new.
        error = EIO;
    } else if (out.close() != 0) {
        error = errno;
    }
    if (error != 0) {
        // The clean-up results are ignored: the error reported is the first one.
        out.close();
        ::unlink(nativeTarget.constData());
        fail("copy", source.path(), error);
    }
}

void FileOperations::removeItem(const QString& path) const
{
    struct stat status
    {};
    // lstat does not follow a link, so a symbolic link at path is removed as a file rather than as
    // its target.
    if (::lstat(nativePath(path).constData(), &status) != 0) {
        failWithErrno("remove", path);
    }
    // The parent is opened following links; only the last component is taken as it is.
    const auto [parent, name] = openParent(*this, path);
    if (S_ISDIR(status.st_mode)) {
        parent.removeTree(name);
    } else {
        parent.removeFile(name);
    }
}

FileAttributes FileOperations::attributes(const QString& path) const
{
    struct stat status
    {};
    if (::stat(nativePath(path).constData(), &status) != 0) {
        failWithErrno("inspect", path);
    }
    return attributesOf(status);
}

bool FileOperations::exists(const QString& path) const
{
    struct stat status
    {};
    return ::stat(nativePath(path).constData(), &status) == 0;
}

bool FileOperations::isFolder(const QString& path) const
{
    try {
        return attributes(path).kind == FileKind::folder;
    } catch (const SystemError&) {
        // Any SystemError, including ones a test's attributes() throws, counts as "not a folder".
        return false;
    }
}

bool FileOperations::canExecute(const QString& path) const
{
    return ::access(nativePath(path).constData(), X_OK) == 0;
}

QString FileOperations::realPath(const QString& path) const
{
    // Not cleaned first: ".." after a symbolic link leads out of the link's target, not back.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    if (!resolved) {
        failWithErrno("resolve", path);
    }
    return QFile::decodeName(resolved.get());
}

QByteArray FileOperations::readPrefix(const QString& path, qsizetype maxCount) const
{
    const FileDescriptor file = openWithoutBlocking(path);
    // The descriptor has just been opened at offset 0, so reading from its offset reads from the
    // start. A negative maxCount becomes 0.
    return SystemCalls::readBytes(file.get(), SystemCalls::ReadStart::offset,
                                  std::max<qsizetype>(maxCount, 0), path);
}

QByteArray FileOperations::readPrefix(const FileDescriptor& file, qsizetype maxCount) const
{
    return SystemCalls::readBytes(file.get(), SystemCalls::ReadStart::fileStart,
                                  std::max<qsizetype>(maxCount, 0), file.path());
}

FileAttributes FileOperations::attributes(const FileDescriptor& file) const
{
    struct stat status
    {};
    if (::fstat(file.get(), &status) != 0) {
        failWithErrno("inspect", file.path());
    }
    return attributesOf(status);
}

QByteArray FileOperations::readFile(const QString& path) const
{
    const FileDescriptor file = openWithoutBlocking(path);
    return SystemCalls::readBytes(file.get(), SystemCalls::ReadStart::offset, -1, path);
}

QByteArray FileOperations::readStream(const QString& path) const
{
    // Without O_NONBLOCK, opening and reading a FIFO wait for its writer.
    const FileDescriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.isValid()) {
        failWithErrno("open", path);
    }
    return SystemCalls::readBytes(file.get(), SystemCalls::ReadStart::offset, -1, path);
}

QByteArray FileOperations::readStandardInput() const
{
    return SystemCalls::readBytes(STDIN_FILENO, SystemCalls::ReadStart::offset, -1,
                                  QStringLiteral("standard input"));
}

void FileOperations::writeFileAtomically(const QString& path, const QByteArray& data,
                                         AtomicWriteOptions options) const
{
    try {
        const auto [folder, name] = openParent(*this, path);
        folder.writeFileAtomically(name, data, options);
    } catch (const SystemError& error) {
        // Errors from opening the parent or from the write are reported as "write" on the whole
        // path, keeping their errno.
        fail("write", path, error.code());
    }
}

void FileOperations::makeDurable(const FileDescriptor& file, const QString& path, unsigned mode) const
{
    // The mode is set before fsync so that the change is synced too. Either failure is reported as
    // "sync".
    if (::fchmod(file.get(), mode & 07777) != 0 || ::fsync(file.get()) != 0) {
        failWithErrno("sync", path);
    }
}

// Lets every database I/O through; a subclass that throws here fails that I/O.
void FileOperations::beforeDatabaseIo(DatabaseIo /*io*/, const char* /*path*/) const
{}

} // namespace Platform
