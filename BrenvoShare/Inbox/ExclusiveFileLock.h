#pragma once

#include <QString>
#include <chrono>

namespace BrenvoShare {

// An exclusive flock(2) on the file at `path` (created, mode 0600, when missing), held from
// construction until destruction. The constructor blocks until the lock is granted or `timeout`
// has passed, then throws Platform::SystemError: EBUSY when another holder kept the lock that
// long, or the open's or the lock's own error (ELOOP when `path` is a symbolic link, which is
// never followed). Each object opens the file anew, so two objects exclude each other also
// within one process.
class ExclusiveFileLock
{
public:
    ExclusiveFileLock(const QString& path, std::chrono::milliseconds timeout);
    ~ExclusiveFileLock();

    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    int m_descriptor;
};

} // namespace BrenvoShare
