#pragma once

#include <QString>

namespace Platform {

// Owns one open file descriptor and closes it on destruction. Movable, not copyable; -1 is the
// empty descriptor.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~FileDescriptor();

    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_descriptor; }
    bool isValid() const { return m_descriptor >= 0; }

    // The path the system gives for the open file, for messages: where it is now, or what it
    // was called before it was removed; empty when there is none.
    QString path() const;

    // Gives up ownership without closing.
    int release();

    // Closes now and returns close(2)'s result: on some file systems the first report of a failed
    // write. The object is empty afterwards.
    int close();

private:
    int m_descriptor = -1;
};

} // namespace Platform
