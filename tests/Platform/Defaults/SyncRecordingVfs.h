#pragma once

#include <QString>

namespace Testing {

// A SQLite VFS around the default one that records, for each file, the writes not yet synced and
// the syncs, so that a test sees what reached the disk. Installed as SQLite's default VFS before
// the first test (VFSs that wrap the default one, as UserDefaults' does, wrap it in turn).
class SyncRecordingVfs
{
public:
    static void install();

    struct FileRecord
    {
        bool unsyncedWrites = false;
        int syncs = 0;
    };
    // What happened to the file at path (as SQLite names it) so far.
    static FileRecord record(const QString& path);
};

} // namespace Testing
