/*
 * Runs one private dbus-daemon per PrivateBus and records matching signals on a separate named
 * connection per SignalRecorder. The daemon's address comes from the first line it prints. The
 * recorder adds a match rule and confirms it with a blocking round trip before reporting that it
 * is listening. It collects messages only while the event loop runs, as waitFor drives it.
 */
#include "tests/Support/PrivateBus.h"

#include "tests/Support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDir>
#include <QUuid>

namespace Testing {

PrivateBus::PrivateBus()
{
    // A fresh UUID folder keeps each bus from sharing a socket folder with any other bus.
    const QString folder =
        sandboxDirectory() + QStringLiteral("/bus-") + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(folder);
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address"), QStringLiteral("--address=unix:dir=") + folder});
    // The daemon prints its address once it is listening.
    if (m_daemon.waitForStarted(10'000)) {
        // The loop waits until a full line is buffered. It ends early if no data arrives within
        // ten seconds, leaving the address as whatever was read, possibly empty.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10'000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
}

PrivateBus::~PrivateBus()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

SignalRecorder::SignalRecorder(const QString& busAddress, const QString& path, const QString& interface,
                               const QString& member)
    : m_connectionName(QStringLiteral("recorder-") + QUuid::createUuid().toString(QUuid::Id128))
{
    // The connection gets a unique name so that recorders never share one and the destructor drops
    // exactly this one.
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    if (!bus.isConnected() ||
        !bus.connect(QString(), path, interface, member, this, SLOT(record(QDBusMessage)))) {
        return;
    }
    // The match rule goes to the bus asynchronously; a blocking call behind it on the same
    // connection returns only after the bus has handled it.
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    m_listening = reply.type() == QDBusMessage::ReplyMessage;
}

SignalRecorder::~SignalRecorder()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool SignalRecorder::waitFor(qsizetype count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Messages arrive only through record() while events are processed, so the loop handles events
    // in 10 ms slices until the count or the deadline is reached.
    while (m_messages.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return m_messages.size() >= count;
}

void SignalRecorder::record(const QDBusMessage& message)
{
    m_messages.append(message);
}

} // namespace Testing
