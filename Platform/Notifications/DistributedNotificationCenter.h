#pragma once

#include "Platform/Notifications/NotificationPoster.h"

#include <optional>

namespace Platform {

// Where a notification travels on D-Bus: its name split at the last dot into interface and
// member, and the object path made of the interface ("com.orvantel.app.share.inboxChanged" is
// interface com.orvantel.app.share, member inboxChanged, path /com/orvantel/app/share).
struct DBusSignalAddress
{
    QString path;
    QString interface;
    QString member;

    friend bool operator==(const DBusSignalAddress&, const DBusSignalAddress&) = default;
};

// The signal address of a notification name; none when the parts are not a valid D-Bus
// interface (two or more dot-separated elements) and member name.
std::optional<DBusSignalAddress> dbusSignalAddress(const QString& notificationName);

// Distributed notifications as D-Bus session-bus signals without arguments. Each post connects
// to the bus, sends the signal, and makes a blocking round trip to the bus before it returns,
// so the signal is on the bus even if the program exits right after. Without a bus, or for a
// name that makes no valid signal, a post does nothing. Needs a QCoreApplication; may be used
// from any thread.
class DistributedNotificationCenter final : public NotificationPoster
{
public:
    static constexpr int replyTimeoutMs = 5000;

    // Posts on this user's session bus (sessionBusAddress()).
    DistributedNotificationCenter();

    // Posts on the bus at busAddress; an empty address means there is no bus.
    explicit DistributedNotificationCenter(QString busAddress);

    void post(const QString& name) override;

    // The session bus address: $DBUS_SESSION_BUS_ADDRESS when set, else the socket
    // $XDG_RUNTIME_DIR/bus when it is this user's; empty when there is neither, and for an
    // autolaunch address or noSessionBusAddress. Never starts a bus (no X11 autolaunch).
    static QString sessionBusAddress();

private:
    QString m_busAddress;
};

} // namespace Platform
