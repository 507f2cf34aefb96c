/*
 * Implements the race by copying the default VFS and replacing only xOpen; all other methods, and
 * every open outside the armed case, go to the default VFS kept in pAppData. install must run
 * before the connections under test open their files. armOnce arms exactly one race, because the
 * open that plays it clears the flag.
 */
#include "tests/Platform/Defaults/AppearingWalVfs.h"

#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Testing {

namespace {

std::atomic<bool> armed = false;
std::atomic<bool> playedRace = false;

sqlite3_vfs appearingVfs;

int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    // A failing access means the WAL is not on disk yet; the exchange comes last so the flag is
    // spent only by an open that meets every other condition.
    const bool racing = (flags & SQLITE_OPEN_WAL) != 0 && (flags & SQLITE_OPEN_CREATE) == 0 &&
                        ::access(name, F_OK) != 0 && armed.exchange(false);
    if (!racing) {
        return base->xOpen(base, name, file, flags, outFlags);
    }
    playedRace = true;
    // The other connection's new WAL.
    const int made = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (made >= 0) {
        ::close(made);
    }
    // Drops the read-write bit and sets read-only, so the default VFS opens the file just made in
    // read-only mode.
    const int readOnly = (flags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    return base->xOpen(base, name, file, readOnly, outFlags);
}

} // namespace

void AppearingWalVfs::install()
{
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    appearingVfs = *base;
    appearingVfs.pNext = nullptr;
    appearingVfs.zName = "appearing-wal";
    appearingVfs.pAppData = base;
    appearingVfs.xOpen = openFile;
    sqlite3_vfs_register(&appearingVfs, 1);
}

void AppearingWalVfs::armOnce()
{
    playedRace = false;
    armed = true;
}

bool AppearingWalVfs::played()
{
    return playedRace;
}

} // namespace Testing
