#include "Platform/Files/FileOperations.h"

#include "Platform/Base/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

[[noreturn]] void fail(const char* operation, const QString& path, int code)
{
    throw SystemError(code, QString::fromLatin1(operation), path);
}

[[noreturn]] void failWithErrno(const char* operation, const QString& path)
{
    fail(operation, path, errno);
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(QDir::cleanPath(path));
}

// Owns an open file descriptor.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

    // Closes now and reports close's own failure, which for some file systems is the first
    // report of a failed write.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool isDirectory(const QByteArray& path)
{
    struct stat status
    {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes path and any missing folder above it with mode. Returns whether the last folder was
// made by this call; an existing folder (also one made concurrently) is not an error.
bool makeDirectories(const QByteArray& path, mode_t mode, const QString& shownPath)
{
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
    if (slash <= 0) {
        fail("create folder", shownPath, error);
    }
    makeDirectories(path.left(slash), mode, shownPath);
    if (::mkdir(path.constData(), mode) == 0) {
        return true;
    }
    const int lastError = errno;
    if (lastError == EEXIST && isDirectory(path)) {
        return false;
    }
    fail("create folder", shownPath, lastError);
}

bool writeAll(int fd, const char* bytes, qsizetype count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, static_cast<size_t>(count));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

bool isUnsupportedByKernelCopy(int error)
{
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EPERM;
}

// Copies from the current offset of in to the end of the file, in the fastest way the two file
// systems allow. Returns false with errno set on failure.
bool copyContents(int in, int out, off_t expectedSize)
{
    constexpr size_t chunk = size_t{1} << 30;
    bool copied = false;
    for (;;) {
        const ssize_t count = ::copy_file_range(in, nullptr, out, nullptr, chunk, 0);
        if (count > 0) {
            copied = true;
            continue;
        }
        if (count == 0) {
            // Some file systems (procfs, sysfs) report a size yet copy nothing this way.
            if (copied || expectedSize == 0) {
                return true;
            }
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (!isUnsupportedByKernelCopy(errno)) {
            return false;
        }
        break;
    }
    // Offsets were advanced by whatever was copied, so the fallbacks continue from there.
    if (!copied) {
        for (;;) {
            const ssize_t count = ::sendfile(out, in, nullptr, chunk);
            if (count > 0) {
                copied = true;
                continue;
            }
            if (count == 0 && (copied || expectedSize == 0)) {
                return true;
            }
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0 && !isUnsupportedByKernelCopy(errno)) {
                return false;
            }
            break;
        }
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!writeAll(out, buffer, count)) {
            return false;
        }
    }
}

// Copies the first `length` bytes of in to out, reading in at explicit offsets so that its own
// offset stays as it is; returns how many were copied (fewer when in ends sooner), or -1 with
// errno set. The kernel's copy first, plain reads where the file systems do not allow it.
qint64 copyRange(int in, int out, qint64 length)
{
    constexpr qint64 chunk = qint64(1) << 30;
    off_t offset = 0;
    bool kernelCopy = true;
    char buffer[1 << 16];
    while (offset < length) {
        ssize_t count = 0;
        if (kernelCopy) {
            count = ::copy_file_range(in, &offset, out, nullptr, size_t(std::min(length - offset, chunk)), 0);
            if ((count < 0 && isUnsupportedByKernelCopy(errno)) || (count == 0 && offset == 0)) {
                // Some file systems report a size yet copy nothing this way.
                kernelCopy = false;
                continue;
            }
        } else {
            count = ::pread(in, buffer, size_t(std::min<qint64>(length - offset, sizeof buffer)), offset);
            if (count > 0 && !writeAll(out, buffer, count)) {
                return -1;
            }
            offset += std::max<ssize_t>(count, 0);
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
    }
    return offset;
}

// Whether the file has a byte at offset.
bool hasByteAt(int in, qint64 offset)
{
    char byte = 0;
    ssize_t count = 0;
    do {
        count = ::pread(in, &byte, 1, off_t(offset));
    } while (count < 0 && errno == EINTR);
    return count > 0;
}

// Reads up to maxCount bytes (all when maxCount is negative) from the start of the file.
QByteArray readUpTo(const QString& path, qsizetype maxCount)
{
    const Descriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isValid()) {
        failWithErrno("open", path);
    }
    constexpr qsizetype chunk = 1 << 16;
    QByteArray bytes;
    struct stat status
    {};
    if (maxCount < 0 && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(static_cast<qsizetype>(status.st_size) + 1);
    }
    qsizetype filled = 0;
    while (maxCount < 0 || filled < maxCount) {
        const qsizetype wanted = maxCount < 0 ? chunk : std::min(chunk, maxCount - filled);
        bytes.resize(filled + wanted);
        const ssize_t count = ::read(file.get(), bytes.data() + filled, static_cast<size_t>(wanted));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN) {
                break;
            }
            failWithErrno("read", path);
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

void FileOperations::createDirectory(const QString& path, unsigned newFolderMode) const
{
    makeDirectories(nativePath(path), static_cast<mode_t>(newFolderMode & 07777), path);
}

void FileOperations::createPrivateDirectory(const QString& path) const
{
    const QByteArray native = nativePath(path);
    if (makeDirectories(native, 0700, path)) {
        return;
    }
    // The folder was there already (or another thread made it just now): trust it only if
    // nobody else could have made or changed it.
    struct stat status
    {};
    if (::lstat(native.constData(), &status) != 0) {
        failWithErrno("create folder", path);
    }
    if (!S_ISDIR(status.st_mode)) {
        fail("create folder", path, ENOTDIR);
    }
    if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
        fail("create folder", path, EPERM);
    }
}

void FileOperations::copyFile(const QString& source, const QString& target) const
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor in(::open(nativePath(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.isValid()) {
        failWithErrno("open", source);
    }
    struct stat status
    {};
    if (::fstat(in.get(), &status) != 0) {
        failWithErrno("inspect", source);
    }
    if (S_ISDIR(status.st_mode)) {
        fail("copy", source, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        fail("copy", source, EINVAL);
    }
    const QByteArray nativeTarget = nativePath(target);
    Descriptor out(
        ::open(nativeTarget.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 0777));
    if (!out.isValid()) {
        failWithErrno("create", target);
    }
    if (!copyContents(in.get(), out.get(), status.st_size) || out.close() != 0) {
        const int error = errno;
        ::unlink(nativeTarget.constData());
        fail("copy", target, error);
    }
}

FileDescriptor FileOperations::openForReading(const QString& path) const
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isValid()) {
        failWithErrno("open", path);
    }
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
    Descriptor out(::open(nativeTarget.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.isValid()) {
        failWithErrno("create", target);
    }
    int error = 0;
    // The umask may take bits away, never add them; the copy is this user's alone either way.
    if (::fchmod(out.get(), 0600) != 0) {
        error = errno;
    } else if (const qint64 copied = copyRange(source.get(), out.get(), before.size); copied < 0) {
        error = errno;
    } else if (copied != before.size || hasByteAt(source.get(), before.size)) {
        // Shrunk or grown while being copied: the copy would be neither the old file nor the new.
        error = EIO;
    } else if (out.close() != 0) {
        error = errno;
    }
    if (error != 0) {
        out.close();
        ::unlink(nativeTarget.constData());
        fail("copy", source.path(), error);
    }
}

void FileOperations::removeItem(const QString& path) const
{
    const QByteArray native = nativePath(path);
    struct stat status
    {};
    if (::lstat(native.constData(), &status) != 0) {
        failWithErrno("remove", path);
    }
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(native.toStdString()), error);
    if (error) {
        fail("remove", path, error.value());
    }
}

void FileOperations::removeItemIgnoringErrors(const QString& path) const noexcept
{
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(nativePath(path).toStdString()), error);
}

FileAttributes FileOperations::attributes(const QString& path) const
{
    struct stat status
    {};
    if (::stat(nativePath(path).constData(), &status) != 0) {
        failWithErrno("inspect", path);
    }
    return FileAttributes{static_cast<qint64>(status.st_size), S_ISREG(status.st_mode)};
}

QByteArray FileOperations::readPrefix(const QString& path, qsizetype maxCount) const
{
    return readUpTo(path, std::max<qsizetype>(maxCount, 0));
}

QByteArray FileOperations::readPrefix(const FileDescriptor& file, qsizetype maxCount) const
{
    QByteArray bytes(std::max<qsizetype>(maxCount, 0), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count =
            ::pread(file.get(), bytes.data() + filled, size_t(bytes.size() - filled), filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno != EAGAIN) {
            failWithErrno("read", file.path());
        }
        if (count <= 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

FileAttributes FileOperations::attributes(const FileDescriptor& file) const
{
    struct stat status
    {};
    if (::fstat(file.get(), &status) != 0) {
        failWithErrno("inspect", file.path());
    }
    return FileAttributes{static_cast<qint64>(status.st_size), S_ISREG(status.st_mode)};
}

QByteArray FileOperations::readFile(const QString& path) const
{
    return readUpTo(path, -1);
}

void FileOperations::writeFileAtomically(const QString& path, const QByteArray& data,
                                         AtomicWriteOptions options) const
{
    const QByteArray native = nativePath(path);
    const QFileInfo info(QFile::decodeName(native));
    QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) +
                           QByteArrayLiteral(".XXXXXX");
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.isValid()) {
        failWithErrno("write", path);
    }
    struct stat existing
    {};
    const bool keepMode = ::stat(native.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t mode = keepMode ? existing.st_mode & 07777 : options.newFileMode;
    // mkostemp made the file 0600.
    const bool written = (mode == 0600 || ::fchmod(file.get(), mode) == 0) &&
                         writeAll(file.get(), data.constData(), data.size()) &&
                         (!options.durable || ::fsync(file.get()) == 0) && file.close() == 0 &&
                         ::rename(temporary.constData(), native.constData()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.constData());
        fail("write", path, error);
    }
    if (!options.durable) {
        return;
    }
    // Make the rename itself durable; the new file is in place whether or not this works.
    const Descriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isValid()) {
        ::fsync(folder.get());
    }
}

} // namespace Platform
