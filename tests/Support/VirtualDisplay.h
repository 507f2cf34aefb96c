#pragma once

#include <QProcess>
#include <QString>

namespace Testing {

// An X display of the test's own: an Xvfb server on a free display number, stopped when the
// object ends.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The DISPLAY value (":N"); empty when Xvfb could not be started.
    const QString& name() const { return m_name; }

private:
    // The new server's DISPLAY value, or empty (and no server running) when it did not start.
    QString start();
    void stop();

    QProcess m_server;
    QString m_name;
};

} // namespace Testing
