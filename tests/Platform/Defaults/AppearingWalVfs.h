#pragma once

namespace Testing {

// A SQLite VFS around the default one that can play a race between connections: when armed, the
// next open of a WAL that is not there, made without SQLite's create flag, finds the WAL made by
// another connection just after its read-write attempt, and gets it read-only, as the default VFS
// does when its read-only retry meets the new file. Installed as SQLite's default VFS.
class AppearingWalVfs
{
public:
    static void install();
    static void armOnce();
    // Whether the armed race has been played since armOnce.
    static bool played();
};

} // namespace Testing
