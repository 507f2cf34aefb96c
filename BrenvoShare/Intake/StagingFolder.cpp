#include "BrenvoShare/Intake/StagingFolder.h"

#include "BrenvoShare/Intake/LoadProgress.h"
#include "Platform/Foundation/FileOperations.h"
#include "Platform/Foundation/SystemError.h"
#include "Platform/Foundation/Uuid.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrenvoShare {

using Platform::DirectoryHandle;
using Platform::DirectoryRequirements;
using Platform::FileDescriptor;
using Platform::SystemError;

namespace {

const QString folderPrefix = QStringLiteral("BrenvoShare-");

DirectoryHandle openArea(const QString& area)
{
    const QFileInfo info(area);
    Platform::FileOperations().createDirectory(info.path(), 0700);
    // The inbox folder: this user's, and nobody else may write to it.
    const DirectoryHandle parent = DirectoryHandle::open(info.path(), DirectoryRequirements{true, 002});
    return parent.openOrCreateSubdirectory(info.fileName(), 0700, DirectoryRequirements::privateToUser());
}

bool writeAll(int fd, const char* bytes, ssize_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, size_t(count));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

// Reports a copy's bytes to a LoadProgress (when there is one) a chunk at a time, and on
// destruction whatever of the copy's length it has not reported, so that a copy that ends early
// does not hold the figures apart.
class ProgressReport
{
public:
    // A chunk small enough for the figures to move smoothly on a slow disk, large enough that
    // reporting costs nothing next to the copy.
    static constexpr qint64 chunk = qint64(4) << 20;

    ProgressReport(LoadProgress* progress, qint64 length) : m_progress(progress), m_length(length)
    {
        if (m_progress != nullptr) {
            m_progress->addExpected(length);
        }
    }
    ~ProgressReport()
    {
        if (m_progress != nullptr) {
            m_progress->addCopied(m_length - m_reported);
        }
    }
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    qint64 largestStep() const { return m_progress != nullptr ? chunk : qint64(1) << 30; }

    // Reported once a chunk's worth has gathered; plain reads come 64 KB at a time.
    void copied(qint64 bytes)
    {
        m_pending += bytes;
        if (m_progress != nullptr && m_pending >= chunk) {
            const qint64 step = std::min(m_pending, m_length - m_reported);
            m_progress->addCopied(step);
            m_reported += step;
            m_pending = 0;
        }
    }

private:
    LoadProgress* m_progress;
    qint64 m_length;
    qint64 m_reported = 0;
    qint64 m_pending = 0;
};

// Copies up to `count` bytes from the current offsets; returns how many were copied, or -1 with
// errno set. The kernel's copy first, plain reads where it is not offered.
qint64 copyBytes(int in, int out, qint64 count, ProgressReport& report)
{
    qint64 copied = 0;
    bool kernelCopy = true;
    char buffer[1 << 16];
    while (copied < count) {
        const size_t wanted = size_t(std::min(count - copied, report.largestStep()));
        ssize_t done = -1;
        if (kernelCopy) {
            done = ::copy_file_range(in, nullptr, out, nullptr, wanted, 0);
            if (done < 0 && errno != EINTR && errno != EIO && errno != ENOSPC && errno != EDQUOT) {
                kernelCopy = false;
                continue;
            }
            if (done == 0 && copied == 0) {
                // Some file systems report a size yet copy nothing this way.
                kernelCopy = false;
                continue;
            }
        } else {
            done = ::read(in, buffer, std::min(sizeof buffer, wanted));
            if (done > 0 && !writeAll(out, buffer, done)) {
                return -1;
            }
        }
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            return -1;
        }
        if (done == 0) {
            break;
        }
        copied += done;
        report.copied(done);
    }
    return copied;
}

// Whether the open file has a byte at the current offset.
bool hasMore(int in)
{
    char byte = 0;
    ssize_t count = 0;
    do {
        count = ::read(in, &byte, 1);
    } while (count < 0 && errno == EINTR);
    return count > 0;
}

} // namespace

QString StagingFolder::newFolderName()
{
    return folderPrefix + Platform::randomUuidString();
}

StagingFolder::StagingFolder(const QString& area, const QString& name) : m_folder(openArea(area), name, 0700)
{}

StagingFolder::Copy StagingFolder::copyIn(const QString& source, const QString& name, qint64 maxBytes,
                                          LoadProgress* progress) const
{
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    const FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.isValid()) {
        throw SystemError(errno, QStringLiteral("open"), source);
    }
    struct stat status
    {};
    if (::fstat(in.get(), &status) != 0) {
        throw SystemError(errno, QStringLiteral("inspect"), source);
    }
    if (!S_ISREG(status.st_mode)) {
        throw SystemError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, QStringLiteral("copy"), source);
    }
    const qint64 sizeAtOpen = status.st_size;
    const qint64 wanted = std::min(sizeAtOpen, maxBytes);
    ProgressReport report(progress, wanted);
    FileDescriptor out = m_folder.folder().openFile(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
    int error = 0;
    // The umask may take bits away; the copy is this user's alone either way.
    if (::fchmod(out.get(), 0600) != 0) {
        error = errno;
    }
    const qint64 copied = error != 0 ? -1 : copyBytes(in.get(), out.get(), wanted, report);
    if (copied < 0) {
        error = error != 0 ? error : errno;
    } else if (wanted < maxBytes && (copied != sizeAtOpen || hasMore(in.get()))) {
        // Shrunk or grown while being copied: the copy would be neither the old file nor the new.
        error = EIO;
    } else if (::fsync(out.get()) != 0 || out.close() != 0) {
        error = errno;
    }
    if (error != 0) {
        out.close();
        ::unlinkat(m_folder.folder().descriptor(), QFile::encodeName(name).constData(), 0);
        throw SystemError(error, QStringLiteral("copy"), source);
    }
    return Copy{m_folder.folder().filePath(name), copied};
}

void StagingFolder::remove() noexcept
{
    m_folder.remove();
}

void StagingFolder::sweep(const QString& area) noexcept
{
    try {
        const DirectoryHandle handle = DirectoryHandle::open(area, DirectoryRequirements::privateToUser());
        for (const QString& name : handle.entryNames()) {
            if (!name.startsWith(folderPrefix)) {
                continue;
            }
            // Left as it is while a live run holds it; a later run tries again.
            Platform::LockedFolder::removeIfAbandoned(handle, name);
        }
    } catch (...) {
        // No area, or not one this user alone controls: nothing to sweep.
    }
}

} // namespace BrenvoShare
