#include "BrenvoWidgets/Commands/PipeReaderWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

namespace BrenvoWidgets {

PipeReaderWatcher::PipeReaderWatcher(int descriptor, QObject* parent) : QObject(parent)
{
    struct stat status
    {};
    if (::fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode) ||
        (::fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_WRONLY) {
        return;
    }
    // The writing end of a pipe never has data to read; poll reports it readable only with
    // POLLERR once the last reader has closed the other end, and Qt passes that on as a read
    // notification.
    m_notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this, descriptor] {
        pollfd entry{descriptor, 0, 0};
        if (::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLERR | POLLHUP)) != 0) {
            m_notifier->setEnabled(false);
            Q_EMIT readerClosed();
        }
    });
}

} // namespace BrenvoWidgets
