#pragma once

#include "Platform/Files/DirectoryHandle.h"

#include <QString>
#include <chrono>

namespace BrenvoShare {

// An exclusive flock(2) on the file `name` in `folder` (created, mode 0600, when missing), held
// from construction until destruction. The constructor blocks until the lock is granted or
// `timeout` has passed, then throws Platform::SystemError: EBUSY when another holder kept the lock
// that long, or the open's or the lock's own error (ELOOP when `name` is a symbolic link, which is
// never followed). Each object opens the file anew, so two objects exclude each other also
// within one process.
class ExclusiveFileLock
{
public:
    ExclusiveFileLock(const Platform::DirectoryHandle& folder, const QString& name,
                      std::chrono::milliseconds timeout);
    ~ExclusiveFileLock();

    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    Platform::FileDescriptor m_descriptor;
};

} // namespace BrenvoShare
