#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace BrenvoWidgets {

// Tells when the program reading a pipe we write to has closed it, so that a command that writes
// only now and then (status --watch) ends with the bar that started it rather than at its next
// line. Watches nothing unless the descriptor is the writing end of a pipe. Lives on the thread
// that made it.
class PipeReaderWatcher : public QObject
{
    Q_OBJECT

public:
    explicit PipeReaderWatcher(int descriptor, QObject* parent = nullptr);

Q_SIGNALS:
    void readerClosed();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace BrenvoWidgets
