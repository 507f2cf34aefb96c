#include "BrenvoShare/Inbox/ExclusiveFileLock.h"

#include "Platform/Foundation/SystemError.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace BrenvoShare {

namespace {

// Tries the lock until it is granted or the deadline passes. flock has no timeout of its own, and
// interrupting a blocking flock with a signal is not safe in a threaded program, so this polls,
// waiting a little longer between attempts up to a short ceiling. Returns 0 or an errno value.
int lockBefore(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return EBUSY;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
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
