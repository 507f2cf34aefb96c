/*
 * When no session bus address is found, DBUS_SESSION_BUS_ADDRESS is set to noSessionBusAddress; an
 * address that already exists is left alone.
 */
#include "Platform/Foundation/SessionBusGuard.h"

#include "Platform/Foundation/DistributedNotificationCenter.h"

#include <QtGlobal>

namespace Platform {

void keepSessionBusFromStarting()
{
    if (DistributedNotificationCenter::sessionBusAddress().isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", noSessionBusAddress);
    }
}

} // namespace Platform
