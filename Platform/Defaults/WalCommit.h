#pragma once

#include <array>

struct sqlite3;

namespace Platform {

// One durable commit to a SQLite database in WAL mode, at the cost of at most two syncs: its frames
// are on disk once makeDurable returns. SQLite's own policy costs up to four (the commit's sync,
// then for a WAL past its limit the checkpoint's sync of the WAL and of the database), and lets
// the WAL grow without bound when every connection closes without a checkpoint.
//
// The connection commits without syncing (synchronous=NORMAL) and never checkpoints on its own.
// After each commit exactly one of these happens:
//   - the commit began a new WAL, whose header SQLite synced before the frames: the WAL is
//     synced once more;
//   - the WAL holds checkpointFrames or more: a checkpoint syncs the WAL, copies it into the
//     database, syncs that and, when no reader still uses the WAL, empties it for the next
//     writer. When a reader's older snapshot keeps it from copying everything, the database is
//     not synced (SQLite does that before the WAL may begin again) and the WAL is synced once
//     more, since the checkpoint syncs it only when it copies something;
//   - otherwise the WAL is synced.
class WalCommit
{
public:
    static constexpr int checkpointFrames = 1000;

    // The SQLite VFS to open these databases with: the default one, except that a WAL that
    // already exists is opened without SQLite's create flag, so that its first sync in each
    // connection does not sync the folder as well (the folder needs it only for a new file).
    static const char* vfsName();

    // Gives a writable connection this commit policy. Does nothing unless the database is in
    // WAL mode: in other modes SQLite's own syncs stay.
    static void adopt(sqlite3* database);

    // Call once the write transaction holds the write lock (BEGIN IMMEDIATE), before it writes.
    explicit WalCommit(sqlite3* database);

    // Call after COMMIT. Returns SQLite's result: SQLITE_OK once the commit is on disk. Waits
    // for no reader.
    int makeDurable(int busyTimeoutMs) const;

private:
    using WalHeader = std::array<char, 32>;
    static WalHeader walHeader(sqlite3* database);

    sqlite3* m_database;
    WalHeader m_headerBefore;
};

} // namespace Platform
