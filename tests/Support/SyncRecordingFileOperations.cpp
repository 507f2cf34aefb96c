/*
 * Counts, per database file path, the syncs SQLite asks for and whether a write came after the
 * last one, all under one mutex; record() hands out a copy.
 */
#include "tests/Support/SyncRecordingFileOperations.h"

#include <QFile>

namespace Testing {

SyncRecordingFileOperations::FileRecord SyncRecordingFileOperations::record(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_records.find(path);
    // A path never seen reads as no unsynced writes and zero syncs.
    return found == m_records.end() ? FileRecord{} : found->second;
}

void SyncRecordingFileOperations::beforeDatabaseIo(DatabaseIo io, const char* path) const
{
    if (io != DatabaseIo::write && io != DatabaseIo::sync) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    FileRecord& record = m_records[QFile::decodeName(path)];
    // A write, a sync and another write leave syncs at 1 and unsyncedWrites true.
    if (io == DatabaseIo::write) {
        record.unsyncedWrites = true;
    } else {
        ++record.syncs;
        record.unsyncedWrites = false;
    }
}

} // namespace Testing
