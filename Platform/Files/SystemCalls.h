#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The loops around read(2), write(2) and copy_file_range(2) that the file operations share, and
// their one way of reporting a failure. Each retries after a signal and after a short transfer.
namespace Platform::SystemCalls {

// Throws Platform::SystemError(code, operation, path).
[[noreturn]] void fail(const char* operation, const QString& path, int code);

// Writes all of bytes at the descriptor's offset. Returns 0, or the errno value of the write that
// failed.
int writeAll(int descriptor, QByteArrayView bytes) noexcept;

// Where readBytes starts.
enum class ReadStart {
    // The descriptor's own offset, which the read advances (FIFOs and other streams included).
    offset,
    // The start of the file, read at explicit offsets so that the descriptor's offset stays as it is.
    fileStart,
};

// Up to maxCount bytes (all of them when maxCount is negative); fewer where the file ends, or where
// a descriptor opened with O_NONBLOCK has nothing more to give. Throws SystemError("read", path).
QByteArray readBytes(int descriptor, ReadStart start, qsizetype maxCount, const QString& path);

// Copies the first `length` bytes of `in` to the offset of `out`, reading `in` at explicit offsets
// so that its own offset stays as it is. Returns how many were copied (fewer when `in` ends
// sooner), or -1 with errno set. The kernel's copy first; plain reads and writes where the two
// file systems do not allow it.
qint64 copyBytes(int in, int out, qint64 length) noexcept;

} // namespace Platform::SystemCalls
