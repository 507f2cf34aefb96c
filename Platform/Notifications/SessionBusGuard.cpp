/*
 * Sets the no-bus sentinel only when no bus is found, and that sentinel reads back as no bus, so
 * calling this again changes nothing.
 */
#include "Platform/Notifications/SessionBusGuard.h"

#include "Platform/Notifications/DistributedNotificationCenter.h"

#include <QtGlobal>

namespace Platform {

void keepSessionBusFromStarting()
{
    if (DistributedNotificationCenter::sessionBusAddress().isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", noSessionBusAddress);
    }
}

} // namespace Platform
