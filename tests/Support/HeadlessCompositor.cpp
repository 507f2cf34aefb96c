/*
 * Starts sway or weston on a headless backend with its own XDG_RUNTIME_DIR, waits until a
 * wayland-* socket in that folder accepts a connection, and stops the process on destruction.
 * start() fills either m_socket or m_why: a missing program, an unwritable configuration, a failed
 * chown or no usable socket within the time limit each leave m_socket empty with a reason. When
 * the test runs as root, sway runs through setpriv as nobody, so the runtime folder and the
 * configuration are handed to that user first.
 */
#include "tests/Support/HeadlessCompositor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Testing {

namespace {

// This is the time limit for the socket to accept connections; the polling loop checks it every 50
// ms.
constexpr int startTimeoutMs = 15'000;

// The user a root test runs sway as, and hands the runtime folder to.
const passwd* unprivilegedUser()
{
    // Returns null when not running as root, and also when no nobody account exists; either way
    // the caller skips chown and setpriv.
    return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
}

// The socket file appears when the compositor binds it, a moment before it listens; a client that
// connects in that moment is refused.
bool acceptsConnections(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for the terminating zero left by the zero-initialised address, so a
    // path that exactly fills it is rejected.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failed socket() counts as not connected, and the descriptor is closed either way, so no
    // poll leaves one open.
    const bool connected =
        client >= 0 && ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (client >= 0) {
        ::close(client);
    }
    return connected;
}

} // namespace

HeadlessCompositor::HeadlessCompositor(Kind kind)
{
    start(kind);
}

void HeadlessCompositor::start(Kind kind)
{
    const QString program = kind == Kind::Sway ? QStringLiteral("sway") : QStringLiteral("weston");
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        m_why = program + QStringLiteral(" is not installed");
        return;
    }
    const QString runtime = m_runtime.path();
    const QString socketName = QStringLiteral("wayland-test");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these keeps the compositor from seeing the display or platform the test itself runs
    // under.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QStringList arguments;
    if (kind == Kind::Sway) {
        // An empty configuration: no bar or background to start, and no Xwayland.
        QFile configuration(runtime + QStringLiteral("/config"));
        if (!configuration.open(QIODevice::WriteOnly) || configuration.write("xwayland disable\n") < 0) {
            m_why = QStringLiteral("the configuration could not be written");
            return;
        }
        configuration.close();
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        arguments = {QStringLiteral("sway"), QStringLiteral("--config"), configuration.fileName()};
        // Sway picks its socket's name itself; it is the only one in the folder.
        if (const passwd* user = unprivilegedUser()) {
            for (const QString& path : {runtime, configuration.fileName()}) {
                if (::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0) {
                    m_why = QStringLiteral("the runtime folder could not be handed to nobody");
                    return;
                }
            }
            arguments.prepend(QStringLiteral("--clear-groups"));
            arguments.prepend(QStringLiteral("--regid=%1").arg(user->pw_gid));
            arguments.prepend(QStringLiteral("--reuid=%1").arg(user->pw_uid));
            arguments.prepend(QStringLiteral("setpriv"));
        }
    } else {
        arguments = {QStringLiteral("weston"), QStringLiteral("--backend=headless-backend.so"),
                     QStringLiteral("--use-pixman"), QStringLiteral("--socket=") + socketName,
                     QStringLiteral("--idle-time=0")};
    }
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // takeFirst splits the program from its arguments, so the arguments no longer include the
    // program name.
    m_server.start(arguments.takeFirst(), arguments);
    const QDeadlineTimer deadline(startTimeoutMs);
    while (m_socket.isEmpty() && m_server.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QStringList sockets = QDir(runtime).entryList({QStringLiteral("wayland-*")}, QDir::System);
        // The .lock file beside each socket matches the same pattern and must not be taken for the
        // socket.
        sockets.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });
        if (!sockets.isEmpty() && acceptsConnections(runtime + u'/' + sockets.constFirst())) {
            m_socket = runtime + u'/' + sockets.constFirst();
        } else {
            QThread::msleep(50);
        }
    }
    if (m_socket.isEmpty()) {
        // The short wait gives a process that has already exited time to leave its merged output,
        // so the message can quote it.
        m_server.waitForFinished(100);
        m_why =
            QStringLiteral("%1 did not start: %2").arg(program, QString::fromLocal8Bit(m_server.readAll()));
    }
}

HeadlessCompositor::~HeadlessCompositor()
{
    // terminate asks the compositor to quit; kill follows only if it has not ended within five
    // seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

} // namespace Testing
