#include "Platform/Defaults/WalCommit.h"

#include <cstring>
#include <sqlite3.h>

namespace Platform {

namespace {

// The frame count SQLite reports after a commit, through the hook that also replaces its
// automatic checkpoints. A connection is used by one thread at a time and the hook runs inside
// its COMMIT, on that thread.
struct LastCommit
{
    sqlite3* database = nullptr;
    int frames = 0;
};
thread_local LastCommit lastCommit;

int recordCommit(void*, sqlite3* database, const char*, int frames)
{
    lastCommit = {database, frames};
    return SQLITE_OK;
}

// Opens an existing WAL as it is, also an empty one (which SQLite's access check counts as absent).
// False when there is none to open read-write. A read-only result for a read-write request is
// refused too: the default VFS, finding no file to open read-write, tries again read-only, and
// gets one when another connection makes the WAL in between (after the last connection to close
// had removed it); writes through it would fail as on a read-only file system.
bool openExistingWal(sqlite3_vfs* base, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    int opened = 0;
    if (base->xOpen(base, name, file, flags & ~SQLITE_OPEN_CREATE, &opened) != SQLITE_OK) {
        return false;
    }
    if ((flags & SQLITE_OPEN_READWRITE) != 0 && (opened & SQLITE_OPEN_READONLY) != 0) {
        file->pMethods->xClose(file);
        file->pMethods = nullptr;
        return false;
    }
    if (outFlags != nullptr) {
        *outFlags = opened;
    }
    return true;
}

int openKeepingFolder(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    if ((flags & SQLITE_OPEN_WAL) != 0 && openExistingWal(base, name, file, flags, outFlags)) {
        return SQLITE_OK;
    }
    // A new WAL: its name in the folder is synced with its first sync.
    return base->xOpen(base, name, file, flags, outFlags);
}

sqlite3_vfs* registeredVfs()
{
    static sqlite3_vfs* const vfs = [] {
        static sqlite3_vfs keepingFolder = *sqlite3_vfs_find(nullptr);
        keepingFolder.pAppData = sqlite3_vfs_find(nullptr);
        keepingFolder.pNext = nullptr;
        keepingFolder.zName = "brenvo-wal";
        keepingFolder.xOpen = openKeepingFolder;
        sqlite3_vfs_register(&keepingFolder, 0);
        return &keepingFolder;
    }();
    return vfs;
}

bool inWalMode(sqlite3* database)
{
    sqlite3_stmt* statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        wal = mode != nullptr && std::strcmp(mode, "wal") == 0;
    }
    sqlite3_finalize(statement);
    return wal;
}

// The connection's open WAL file, or none.
sqlite3_file* walFile(sqlite3* database)
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &file);
    return file != nullptr && file->pMethods != nullptr ? file : nullptr;
}

int syncWal(sqlite3_file* wal)
{
    return wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
}

// Copies the WAL into the database and empties it, without waiting for readers. True when the
// whole WAL was copied, which SQLite does only after syncing it (and then the database).
bool checkpoint(sqlite3* database, int busyTimeoutMs)
{
    sqlite3_busy_timeout(database, 0);
    int frames = -1;
    int copied = -1;
    const int result =
        sqlite3_wal_checkpoint_v2(database, "main", SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied);
    sqlite3_busy_timeout(database, busyTimeoutMs);
    return (result == SQLITE_OK || result == SQLITE_BUSY) && frames >= 0 && frames == copied;
}

} // namespace

const char* WalCommit::vfsName()
{
    return registeredVfs()->zName;
}

void WalCommit::adopt(sqlite3* database)
{
    if (!inWalMode(database)) {
        return;
    }
    sqlite3_exec(database, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(database, recordCommit, nullptr);
}

WalCommit::WalCommit(sqlite3* database) : m_database(database), m_headerBefore(walHeader(database))
{
    lastCommit = {};
}

int WalCommit::makeDurable(int busyTimeoutMs) const
{
    // Without the hook's report the commit wrote no frames (or the database is not in WAL mode,
    // where SQLite syncs as usual).
    if (lastCommit.database != m_database) {
        return SQLITE_OK;
    }
    const int frames = lastCommit.frames;
    lastCommit = {};
    sqlite3_file* const wal = walFile(m_database);
    if (wal == nullptr) {
        return SQLITE_IOERR_FSYNC;
    }
    // A checkpoint now would sync the WAL and the database after the header's sync: three.
    if (walHeader(m_database) != m_headerBefore) {
        return syncWal(wal);
    }
    if (frames >= checkpointFrames && checkpoint(m_database, busyTimeoutMs)) {
        return SQLITE_OK;
    }
    return syncWal(wal);
}

WalCommit::WalHeader WalCommit::walHeader(sqlite3* database)
{
    WalHeader header{};
    if (sqlite3_file* const wal = walFile(database)) {
        // A WAL shorter than its header reads as zeros.
        wal->pMethods->xRead(wal, header.data(), static_cast<int>(header.size()), 0);
    }
    return header;
}

} // namespace Platform
