#include "tests/Support/VirtualDisplay.h"

namespace Testing {

VirtualDisplay::VirtualDisplay()
{
    // With -displayfd the server picks a free number and prints it once it accepts clients.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("640x480x24")});
    if (m_server.waitForStarted(10'000)) {
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10'000)) {
        }
        const QString number = QString::fromUtf8(m_server.readLine()).trimmed();
        if (!number.isEmpty()) {
            m_name = QLatin1Char(':') + number;
        }
    }
}

VirtualDisplay::~VirtualDisplay()
{
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

} // namespace Testing
