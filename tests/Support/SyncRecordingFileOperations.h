#pragma once

#include "Platform/Files/FileOperations.h"

#include <QString>
#include <map>
#include <mutex>

namespace Testing {

// The real file operations, recording for each database file that SQLite opens through them how
// often it was synced and whether it has writes not synced since, so that a test sees what
// reached the disk. A sync counts once asked for: nothing here makes one fail. Safe to use from
// several threads.
class SyncRecordingFileOperations : public Platform::FileOperations
{
public:
    struct FileRecord
    {
        bool unsyncedWrites = false;
        int syncs = 0;
    };
    // What happened to the file at path (as SQLite names it) so far.
    FileRecord record(const QString& path) const;

    void beforeDatabaseIo(DatabaseIo io, const char* path) const override;

private:
    mutable std::mutex m_mutex;
    mutable std::map<QString, FileRecord> m_records;
};

} // namespace Testing
