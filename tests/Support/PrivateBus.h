#pragma once

#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>

namespace Testing {

// A D-Bus session bus of the test's own: a dbus-daemon listening in the test's private folder,
// stopped when the object ends.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // The bus address; empty when the daemon could not be started.
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// Records the signals with one path, interface and member that arrive on a bus.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    SignalRecorder(const QString& busAddress, const QString& path, const QString& interface,
                   const QString& member);
    ~SignalRecorder() override;

    // Whether the recorder is listening (its match rule is in place on the bus).
    bool isListening() const { return m_listening; }

    // Runs the event loop until count signals have arrived or timeoutMs has passed; returns
    // whether they arrived.
    bool waitFor(qsizetype count, int timeoutMs = 5000);

    const QList<QDBusMessage>& messages() const { return m_messages; }

private Q_SLOTS:
    void record(const QDBusMessage& message);

private:
    QString m_connectionName;
    bool m_listening = false;
    QList<QDBusMessage> m_messages;
};

} // namespace Testing
