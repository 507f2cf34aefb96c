#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace Testing {

// A Wayland compositor of the test's own on its headless backend, in a runtime folder of its own,
// stopped when the object ends. Sway (wlroots) has a seat and offers data control; weston has
// neither headless. Sway refuses to run as root, so a test run as root runs it as "nobody".
class HeadlessCompositor
{
public:
    enum class Kind {
        Sway,
        Weston,
    };

    explicit HeadlessCompositor(Kind kind);
    ~HeadlessCompositor();
    HeadlessCompositor(const HeadlessCompositor&) = delete;
    HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

    // The WAYLAND_DISPLAY value for its clients (the socket's absolute path); empty when the
    // compositor could not be started, and then why() says what went wrong.
    const QString& socket() const { return m_socket; }
    const QString& why() const { return m_why; }

private:
    void start(Kind kind);

    // In /tmp: the test's own folders are closed to the user sway runs as.
    QTemporaryDir m_runtime{QStringLiteral("/tmp/brenvo-compositor-XXXXXX")};
    QProcess m_server;
    QString m_socket;
    QString m_why;
};

} // namespace Testing
