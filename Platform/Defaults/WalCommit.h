#pragma once

#include <array>

struct sqlite3;

namespace Platform {

// Durable commits to a SQLite database in WAL mode, with a WAL that stays bounded: a commit costs
// one sync, two when it begins a new WAL and three when it checkpoints (about once per
// checkpointFrames frames). SQLite's own policy can cost four (a new WAL's header, the commit,
// then the checkpoint's syncs of the WAL and the database) and lets the WAL grow without bound
// when every connection closes without a checkpoint.
//
// The connection commits with synchronous=FULL: SQLite syncs the commit's frames (after the
// header, for a new WAL) before other connections may see them, so a failed sync fails the
// COMMIT and leaves nothing visible. It never checkpoints on its own. After a commit that leaves
// checkpointFrames or more in a WAL it did not begin, a TRUNCATE checkpoint that waits for no
// reader syncs the WAL, copies it into the database, syncs that and empties the WAL for the next
// writer. The commit is durable before it, so a checkpoint that fails or copies only part (a
// reader's older snapshot) does not fail the write; a later commit's checkpoint finishes it.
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

    // Call after a successful COMMIT. Waits for no reader.
    void checkpointIfDue(int busyTimeoutMs) const;

    // Call after a failed COMMIT, once it is rolled back. Its frames may still be in the WAL past
    // the last commit, where the next connection to rebuild the WAL index (the first to open the
    // database after all have closed it) would take them for a commit: they are cut off, under
    // the write lock, so that only uncommitted frames go. Best effort: when the lock (waited for
    // as the busy timeout says) or the truncation cannot be had, they stay.
    void discardFailedCommit() const;

private:
    using WalHeader = std::array<char, 32>;
    static WalHeader walHeader(sqlite3* database);

    sqlite3* m_database;
    WalHeader m_headerBefore;
};

} // namespace Platform
