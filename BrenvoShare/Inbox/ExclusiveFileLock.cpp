#include "BrenvoShare/Inbox/ExclusiveFileLock.h"

#include "Platform/Base/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace BrenvoShare {

namespace {

// Tries the lock until it is granted or the deadline passes. flock has no timeout of its own, and
// interrupting a blocking flock with a signal is not safe in a threaded program, so this polls.
// Every millisecond: a holder that appends again at once leaves the lock free only for the moment
// between its two appends, and a waiter that looked less often would seldom see it free.
// Returns 0 or an errno value.
int lockBefore(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return EBUSY;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

ExclusiveFileLock::ExclusiveFileLock(const Platform::DirectoryHandle& folder, const QString& name,
                                     std::chrono::milliseconds timeout)
    : m_descriptor(folder.openFile(name, O_RDWR | O_CREAT, 0600))
{
    const int error = lockBefore(m_descriptor.get(), std::chrono::steady_clock::now() + timeout);
    if (error != 0) {
        throw Platform::SystemError(error, QStringLiteral("lock"), folder.filePath(name));
    }
}

// Closing the only descriptor of the open file releases its lock.
ExclusiveFileLock::~ExclusiveFileLock() = default;

} // namespace BrenvoShare
