#include "tests/Support/VirtualDisplay.h"

#include <QDeadlineTimer>

namespace Testing {

namespace {

// On a loaded machine Xvfb may take many seconds to accept clients (it compiles its keymap
// first), and now and then one started beside many others ends before it settles on a number:
// wait generously, and try again.
constexpr int attempts = 3;
constexpr int startTimeoutMs = 60'000;

} // namespace

VirtualDisplay::VirtualDisplay()
{
    for (int attempt = 0; attempt < attempts && m_name.isEmpty(); ++attempt) {
        m_name = start();
    }
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

QString VirtualDisplay::start()
{
    // With -displayfd the server picks a free number and prints it once it accepts clients.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("640x480x24")});
    if (!m_server.waitForStarted(startTimeoutMs)) {
        return {};
    }
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!m_server.canReadLine() && m_server.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    const QString number = QString::fromUtf8(m_server.readLine()).trimmed();
    if (number.isEmpty()) {
        stop();
        return {};
    }
    return QLatin1Char(':') + number;
}

void VirtualDisplay::stop()
{
    if (m_server.state() == QProcess::NotRunning) {
        return;
    }
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

} // namespace Testing
