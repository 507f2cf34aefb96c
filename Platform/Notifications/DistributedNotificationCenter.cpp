/*
 * Turns notification names into D-Bus signal addresses and posts them as argument-less signals on
 * the session bus, whose address comes from the environment or the per-user runtime socket.
 * dbusSignalAddress splits a name at its last dot and checks every part with isNameElement. post
 * calls it, then opens a private connection under a unique name, sends the signal, waits on a
 * blocking round trip and disconnects by that name. sessionBusAddress also backs
 * keepSessionBusFromStarting, which depends on an empty result meaning there is no bus.
 */
#include "Platform/Notifications/DistributedNotificationCenter.h"

#include "Platform/Base/Uuid.h"
#include "Platform/Notifications/SessionBusGuard.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Accepts only a non-empty run of ASCII letters, digits and underscores that does not start with a
// digit: "_x9" passes, "2x", "a-b" and "" fail.
bool isNameElement(QStringView element)
{
    if (element.isEmpty() || element.front().isDigit()) {
        return false;
    }
    return std::all_of(element.begin(), element.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

// D-Bus addresses escape every byte outside a small set as %XX.
QString escapedAddressValue(const QString& value)
{
    QString escaped;
    // Escapes byte by byte over UTF-8, so one non-ASCII character becomes several escapes, e.g.
    // "é" becomes "%c3%a9".
    for (const char byte : value.toUtf8()) {
        // The cast keeps bytes above 0x7f non-negative, as std::isalnum requires.
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*') {
            escaped.append(QLatin1Char(byte));
        } else {
            // Two lowercase hex digits, zero-padded: a space (0x20) gives "%20" and a newline
            // gives "%0a".
            escaped.append(QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')));
        }
    }
    return escaped;
}

} // namespace

std::optional<DBusSignalAddress> dbusSignalAddress(const QString& notificationName)
{
    // The 255 limit is checked on the interface and the member separately, not on the whole name.
    constexpr qsizetype maximumNameLength = 255;
    // Splitting at the last dot: "a.b.sig" gives interface "a.b" and member "sig"; a name with no
    // dot has no member.
    const qsizetype dot = notificationName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return std::nullopt;
    }
    const QString interface = notificationName.left(dot);
    const QString member = notificationName.mid(dot + 1);
    const QStringList elements = interface.split(QLatin1Char('.'));
    // "x.sig" fails because its interface has one element; doubled, leading or trailing dots leave
    // an empty element or member, which isNameElement rejects.
    if (interface.size() > maximumNameLength || member.size() > maximumNameLength || elements.size() < 2 ||
        !std::all_of(elements.begin(), elements.end(), isNameElement) || !isNameElement(member)) {
        return std::nullopt;
    }
    return DBusSignalAddress{QLatin1Char('/') + elements.join(QLatin1Char('/')), interface, member};
}

DistributedNotificationCenter::DistributedNotificationCenter() : m_busAddress(sessionBusAddress())
{}

DistributedNotificationCenter::DistributedNotificationCenter(QString busAddress)
    : m_busAddress(std::move(busAddress))
{}

void DistributedNotificationCenter::post(const QString& name)
{
    const std::optional<DBusSignalAddress> address = dbusSignalAddress(name);
    // Returns silently: an empty address means no bus, an invalid name has no signal, and Qt's
    // D-Bus classes need an application object.
    if (m_busAddress.isEmpty() || !address || QCoreApplication::instance() == nullptr) {
        return;
    }
    // A private connection per post: nothing of it outlives the call, and the shared session
    // connection (which could try to start a bus) is never touched.
    const QString connectionName = QStringLiteral("DistributedNotificationCenter-post-") + randomUuidString();
    {
        // The random suffix keeps concurrent posts on other threads from sharing or closing this
        // connection; the inner block ends this handle before disconnectFromBus.
        QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, connectionName);
        // The round trip runs only if the signal was sent; its reply is ignored, and it waits at
        // most replyTimeoutMs.
        if (bus.isConnected() &&
            bus.send(QDBusMessage::createSignal(address->path, address->interface, address->member))) {
            // The bus handles one connection's messages in order: once it has answered, it has
            // routed the signal, so leaving (or exiting) now loses nothing.
            bus.call(QDBusMessage::createMethodCall(
                         QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                     QDBus::Block, replyTimeoutMs);
        }
    }
    // Runs whatever happened above, so the named connection is released even after a failed
    // connect or send.
    QDBusConnection::disconnectFromBus(connectionName);
}

QString DistributedNotificationCenter::sessionBusAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!fromEnvironment.isEmpty()) {
        // An autolaunch address, or the sentinel that keepSessionBusFromStarting sets, counts as
        // no bus, so reading the sentinel back gives empty again.
        const bool isNoBus = fromEnvironment.contains(QLatin1String("autolaunch:")) ||
                             fromEnvironment == QLatin1String(noSessionBusAddress);
        return isNoBus ? QString() : fromEnvironment;
    }
    // With no environment address, the fallback is the socket "bus" in the user's runtime
    // directory.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        return QString();
    }
    const QString socket = runtime + QStringLiteral("/bus");
    struct stat status
    {};
    // lstat does not follow links, so a symlink at that path is refused; the path must be a socket
    // owned by the effective user.
    if (::lstat(QFile::encodeName(socket).constData(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return QString();
    }
    // "/run/user/1000/bus" uses only allowed characters and passes unchanged; a space in the path
    // would become "%20".
    return QStringLiteral("unix:path=") + escapedAddressValue(socket);
}

} // namespace Platform
