#include "Platform/Defaults/WalCommit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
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

// Where the committed frames end in the WAL: its size once frames past them are cut off. Read
// from the header of the WAL index, whose layout is part of SQLite's file format (native byte
// order; the page size at byte 14, 1 standing for 65536; the last committed frame at byte 16).
// Exact only while this connection holds the write lock, which every change to it takes.
std::optional<sqlite3_int64> committedWalSize(sqlite3* database)
{
    constexpr int walHeaderSize = 32;
    constexpr int frameHeaderSize = 24;
    constexpr int indexRegionSize = 32768;
    sqlite3_file* file = nullptr;
    sqlite3_file_control(database, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    void volatile* index = nullptr;
    if (file == nullptr || file->pMethods == nullptr || file->pMethods->iVersion < 2 ||
        file->pMethods->xShmMap == nullptr ||
        file->pMethods->xShmMap(file, 0, indexRegionSize, 0, &index) != SQLITE_OK || index == nullptr) {
        return std::nullopt;
    }
    std::array<unsigned char, 20> header{};
    const auto* shared = static_cast<const volatile unsigned char*>(index);
    std::copy(shared, shared + header.size(), header.begin());
    std::uint16_t pageSizeField = 0;
    std::uint32_t frames = 0;
    std::memcpy(&pageSizeField, &header[14], sizeof pageSizeField);
    std::memcpy(&frames, &header[16], sizeof frames);
    const sqlite3_int64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    return frames == 0 ? 0 : walHeaderSize + sqlite3_int64{frames} * (pageSize + frameHeaderSize);
}

// Copies the WAL into the database and empties it, without waiting for readers. What it cannot
// do now (a reader on an older snapshot, a failed sync) a later commit's checkpoint does.
void checkpoint(sqlite3* database, int busyTimeoutMs)
{
    sqlite3_busy_timeout(database, 0);
    sqlite3_wal_checkpoint_v2(database, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(database, busyTimeoutMs);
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
    sqlite3_exec(database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(database, recordCommit, nullptr);
}

WalCommit::WalCommit(sqlite3* database) : m_database(database), m_headerBefore(walHeader(database))
{
    lastCommit = {};
}

void WalCommit::checkpointIfDue(int busyTimeoutMs) const
{
    // Without the hook's report the commit wrote no frames (or the database is not in WAL mode).
    if (lastCommit.database != m_database) {
        return;
    }
    const int frames = lastCommit.frames;
    lastCommit = {};
    // A commit that began a new WAL has paid for the header's sync: the next one checkpoints.
    if (frames >= checkpointFrames && walHeader(m_database) == m_headerBefore) {
        checkpoint(m_database, busyTimeoutMs);
    }
}

void WalCommit::discardFailedCommit() const
{
    if (sqlite3_exec(m_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return;
    }
    sqlite3_file* const wal = walFile(m_database);
    const std::optional<sqlite3_int64> committed = committedWalSize(m_database);
    sqlite3_int64 size = 0;
    if (wal != nullptr && committed && wal->pMethods->xFileSize(wal, &size) == SQLITE_OK &&
        size > *committed) {
        wal->pMethods->xTruncate(wal, *committed);
    }
    sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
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
