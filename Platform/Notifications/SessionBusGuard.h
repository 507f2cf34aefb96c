#pragma once

namespace Platform {

// The bus address that stands for "no session bus": connecting to it fails at once.
inline constexpr char noSessionBusAddress[] = "unix:path=/dev/null";

// Keeps this process from starting a session bus. Without a bus address, libdbus (which Qt's
// own session connection uses for accessibility, global menus and desktop portals) auto-launches
// a dbus-daemon on the X display, and that daemon outlives the program. When there is no session
// bus (DistributedNotificationCenter::sessionBusAddress() is empty), this sets
// $DBUS_SESSION_BUS_ADDRESS to noSessionBusAddress. Call first in main, before any Qt
// application object or thread exists: it changes the environment.
void keepSessionBusFromStarting();

} // namespace Platform
