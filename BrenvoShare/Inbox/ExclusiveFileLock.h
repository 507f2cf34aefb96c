#pragma once

#include <QString>

namespace BrenvoShare {

// An exclusive flock(2) on the file at `path` (created, mode 0600, when missing), held from
// construction until destruction. The constructor blocks until the lock is granted and throws
// Platform::SystemError when the file cannot be opened or locked. Each object opens the file
// anew, so two objects exclude each other also within one process.
class ExclusiveFileLock
{
public:
    explicit ExclusiveFileLock(const QString& path);
    ~ExclusiveFileLock();

    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    int m_descriptor;
};

} // namespace BrenvoShare
