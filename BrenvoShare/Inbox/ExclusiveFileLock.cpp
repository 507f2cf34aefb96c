#include "BrenvoShare/Inbox/ExclusiveFileLock.h"

#include "Platform/Foundation/SystemError.h"

#include <QFile>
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

ExclusiveFileLock::ExclusiveFileLock(const QString& path, std::chrono::milliseconds timeout)
    : m_descriptor(
          ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
{
    if (m_descriptor < 0) {
        throw Platform::SystemError(errno, QStringLiteral("open"), path);
    }
    const int error = lockBefore(m_descriptor, std::chrono::steady_clock::now() + timeout);
    if (error != 0) {
        ::close(m_descriptor);
        throw Platform::SystemError(error, QStringLiteral("lock"), path);
    }
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    // Closing the only descriptor of the open file releases its lock.
    ::close(m_descriptor);
}

} // namespace BrenvoShare
