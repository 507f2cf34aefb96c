#pragma once

namespace Testing {

// Makes file permissions hold for the calling thread while the object lives, also when the tests
// run as root: the capabilities that bypass them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH,
// CAP_FOWNER) leave the thread's effective set and come back on destruction. Lets a test see the
// EACCES of an unreadable file or a read-only folder. Other threads keep their capabilities.
class FilePermissionChecks
{
public:
    FilePermissionChecks();
    ~FilePermissionChecks();

    FilePermissionChecks(const FilePermissionChecks&) = delete;
    FilePermissionChecks& operator=(const FilePermissionChecks&) = delete;

private:
    unsigned m_savedEffective[2];
};

} // namespace Testing
