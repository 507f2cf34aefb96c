/*
 * Thin loops over read, pread, write and copy_file_range that retry after EINTR and after short
 * transfers, plus fail(), which turns an errno into a thrown SystemError. readBytes reports
 * through fail(), while writeAll and copyBytes are noexcept and return an errno or -1, so their
 * callers choose how to report. copyBytes falls back on writeAll for its plain-copy path.
 */
#include "Platform/Files/SystemCalls.h"

#include "Platform/Base/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::SystemCalls {

namespace {

// The errors with which copy_file_range says it cannot copy between these two files, where a
// plain read and write still can: another file system (EXDEV), a kernel or file system without
// it (ENOSYS, EOPNOTSUPP, EINVAL), or a file that it may not write that way (EPERM).
bool isUnsupportedByKernelCopy(int error)
{
    // Any other errno from copy_file_range counts as a real failure of the copy.
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EPERM;
}

} // namespace

void fail(const char* operation, const QString& path, int code)
{
    throw SystemError(code, QString::fromLatin1(operation), path);
}

int writeAll(int descriptor, QByteArrayView bytes) noexcept
{
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    // A short write is not an error: the loop moves past what was taken and writes the rest, and
    // EINTR retries the same piece.
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno;
        }
        next += written;
        left -= written;
    }
    return 0;
}

QByteArray readBytes(int descriptor, ReadStart start, qsizetype maxCount, const QString& path)
{
    constexpr qsizetype chunk = 1 << 16;
    QByteArray bytes;
    struct stat status
    {};
    // Only an unbounded read of a regular file reserves space up front, sized from fstat plus one
    // byte.
    if (maxCount < 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(qsizetype(status.st_size) + 1);
    }
    qsizetype filled = 0;
    while (maxCount < 0 || filled < maxCount) {
        // For example, maxCount 100000 reads 65536 bytes and then 34464. An unbounded read always
        // asks for 65536 bytes, and the final resize trims the excess.
        const qsizetype wanted = maxCount < 0 ? chunk : std::min(chunk, maxCount - filled);
        bytes.resize(filled + wanted);
        // fileStart reads with pread at offset filled, so the first call starts at byte 0 whatever
        // the descriptor's offset is.
        const ssize_t count = start == ReadStart::offset
                                  ? ::read(descriptor, bytes.data() + filled, size_t(wanted))
                                  : ::pread(descriptor, bytes.data() + filled, size_t(wanted), off_t(filled));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno != EAGAIN) {
            fail("read", path, errno);
        }
        // EAGAIN (a non-blocking descriptor with nothing more) and 0 (end of file) both end the
        // loop with what was read so far.
        if (count <= 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

qint64 copyBytes(int in, int out, qint64 length) noexcept
{
    // Each copy_file_range call moves at most 1 GiB, and the loop goes on until length is reached
    // or in ends.
    constexpr qint64 chunk = qint64(1) << 30;
    off_t offset = 0;
    bool kernelCopy = true;
    char buffer[1 << 16];
    while (offset < length) {
        ssize_t count = 0;
        if (kernelCopy) {
            // copy_file_range advances offset itself. With nullptr for out, it writes at out's own
            // offset and advances that offset.
            count = ::copy_file_range(in, &offset, out, nullptr, size_t(std::min(length - offset, chunk)), 0);
            // A zero at offset 0 means nothing could be copied this way, so the same offset is
            // retried with pread, while a zero later on means in has ended. For example, length
            // 100 on procfs: the kernel copy gives 0, pread then gives 40, the next pread gives 0,
            // and 40 is returned.
            if ((count < 0 && isUnsupportedByKernelCopy(errno)) || (count == 0 && offset == 0)) {
                // Some file systems (procfs, sysfs) report a size yet copy nothing this way.
                kernelCopy = false;
                continue;
            }
        } else {
            count = ::pread(in, buffer, size_t(std::min<qint64>(length - offset, sizeof buffer)), offset);
            if (count > 0 && writeAll(out, QByteArrayView(buffer, count)) != 0) {
                return -1;
            }
            // A negative pread adds nothing here and is left to the shared checks below.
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

} // namespace Platform::SystemCalls
