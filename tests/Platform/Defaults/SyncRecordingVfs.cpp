/*
 * Implements the recording VFS. Each file object is a RecordingFile header followed by the default
 * VFS's own file object, and every io method forwards to that inner object. Writes mark the file's
 * record as unsynced, and syncs are counted, with a successful one clearing the mark. Records are
 * keyed by the name SQLite passed to open and shared by all connections and threads, so
 * recordsMutex guards them for both the io methods and record.
 */
#include "tests/Platform/Defaults/SyncRecordingVfs.h"

#include <QFile>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <string>

namespace Testing {

namespace {

std::mutex recordsMutex;
// Entries are only ever added, so a file opened again continues its earlier record.
std::map<std::string, SyncRecordingVfs::FileRecord> records;

// The recorded file: SQLite's object for it follows in the same allocation.
struct RecordingFile
{
    sqlite3_file base;
    sqlite3_file* inner;
    // The name the file was opened with; when it is null, nothing about the file is recorded.
    const char* path;
};

sqlite3_file* inner(sqlite3_file* file)
{
    return reinterpret_cast<RecordingFile*>(file)->inner;
}

// Applies changeRecord to the file's record under the lock; operator[] makes a zero record on
// first use.
template <typename Change> void change(sqlite3_file* file, Change changeRecord)
{
    const char* path = reinterpret_cast<RecordingFile*>(file)->path;
    if (path != nullptr) {
        const std::lock_guard lock(recordsMutex);
        changeRecord(records[path]);
    }
}

// Forwards a call of the io methods to SQLite's own file object.
template <auto Method, typename... Arguments> int forward(sqlite3_file* file, Arguments... arguments)
{
    // Method is a pointer to a member of sqlite3_io_methods, so this one template serves every
    // forwarded method with its own argument types.
    sqlite3_file* real = inner(file);
    return (real->pMethods->*Method)(real, arguments...);
}

int recordWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    // Marked before the write is tried, so a failed write still counts as unsynced.
    change(file, [](auto& record) { record.unsyncedWrites = true; });
    return forward<&sqlite3_io_methods::xWrite>(file, data, amount, offset);
}

int recordSync(sqlite3_file* file, int flags)
{
    const int result = forward<&sqlite3_io_methods::xSync>(file, flags);
    change(file, [result](auto& record) {
        ++record.syncs;
        // A failed sync keeps earlier writes marked, while a successful one clears them; syncs
        // counts failed attempts too.
        record.unsyncedWrites = record.unsyncedWrites && result != SQLITE_OK;
    });
    return result;
}

int closeFile(sqlite3_file* file)
{
    // Closes only the inner file; the record stays in records.
    return forward<&sqlite3_io_methods::xClose>(file);
}

void shmBarrier(sqlite3_file* file)
{
    // Written out by hand because forward returns int and xShmBarrier returns nothing.
    sqlite3_file* real = inner(file);
    real->pMethods->xShmBarrier(real);
}

// Version 3 includes the shared-memory and fetch methods, and each of them forwards as well.
const sqlite3_io_methods recordingMethods = {
    3,
    closeFile,
    forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    recordWrite,
    forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    recordSync,
    forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    forward<&sqlite3_io_methods::xLock, int>,
    forward<&sqlite3_io_methods::xUnlock, int>,
    forward<&sqlite3_io_methods::xCheckReservedLock, int*>,
    forward<&sqlite3_io_methods::xFileControl, int, void*>,
    forward<&sqlite3_io_methods::xSectorSize>,
    forward<&sqlite3_io_methods::xDeviceCharacteristics>,
    forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    forward<&sqlite3_io_methods::xShmLock, int, int, int>,
    shmBarrier,
    forward<&sqlite3_io_methods::xShmUnmap, int>,
    forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

sqlite3_vfs recordingVfs;

int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* recording = reinterpret_cast<RecordingFile*>(file);
    // The inner file lies right after the header, in the szOsFile bytes that install reserved for
    // both.
    recording->inner = reinterpret_cast<sqlite3_file*>(recording + 1);
    recording->path = name;
    const int result = base->xOpen(base, name, recording->inner, flags, outFlags);
    // SQLite closes a file only when its open succeeded, and then through these methods.
    recording->base.pMethods = recording->inner->pMethods != nullptr ? &recordingMethods : nullptr;
    return result;
}

} // namespace

void SyncRecordingVfs::install()
{
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    recordingVfs = *base;
    recordingVfs.pNext = nullptr;
    recordingVfs.zName = "sync-recording";
    recordingVfs.pAppData = base;
    // Room for the header plus the default VFS's own file object, which openFile places right
    // after it.
    recordingVfs.szOsFile = static_cast<int>(sizeof(RecordingFile)) + base->szOsFile;
    recordingVfs.xOpen = openFile;
    sqlite3_vfs_register(&recordingVfs, 1);
}

SyncRecordingVfs::FileRecord SyncRecordingVfs::record(const QString& path)
{
    const std::lock_guard lock(recordsMutex);
    // Encoded to the byte form SQLite names files with, so the key matches; a path never seen
    // gives a zero record.
    const auto found = records.find(QFile::encodeName(path).toStdString());
    return found == records.end() ? FileRecord{} : found->second;
}

} // namespace Testing
