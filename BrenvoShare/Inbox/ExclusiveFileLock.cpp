#include "BrenvoShare/Inbox/ExclusiveFileLock.h"

#include "Platform/Foundation/SystemError.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace BrenvoShare {

ExclusiveFileLock::ExclusiveFileLock(const QString& path)
    : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
    if (m_descriptor < 0) {
        throw Platform::SystemError(errno, QStringLiteral("open"), path);
    }
    int result;
    do {
        result = ::flock(m_descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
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
