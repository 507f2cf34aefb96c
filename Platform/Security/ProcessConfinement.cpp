/*
 * Turns ConfinementRules into a Landlock ruleset. It picks the access rights the kernel's ABI
 * supports, opens each listed path to add a rule with folder or file rights depending on what the
 * path is, and only then restricts the calling thread. Any refused call returns failed before
 * restrictSelf, so the thread stays unconfined.
 */
#include "Platform/Security/ProcessConfinement.h"

#include "Platform/Files/FileDescriptor.h"

#include <QFile>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/stat.h>

// Newer than the kernel headers of Debian 12; the value is fixed by the kernel's ABI 3.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

namespace Platform {

namespace {

// Adds one rule for the file or folder at `path`; a path that cannot be opened is left out.
bool allow(const Landlock& landlock, int ruleset, const QString& path, std::uint64_t folderRights,
           std::uint64_t fileRights)
{
    // O_PATH opens the path only as a reference for the rule, without needing read permission on
    // it.
    const FileDescriptor target(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    struct stat status
    {};
    if (!target.isValid() || ::fstat(target.get(), &status) != 0) {
        // A path that is missing or cannot be examined is skipped and counts as success.
        return true;
    }
    // Rules on files get fileRights because the kernel refuses folder rights on them.
    return landlock.addPathRule(ruleset, target.get(), S_ISDIR(status.st_mode) ? folderRights : fileRights) ==
           0;
}

} // namespace

LandlockRights LandlockRights::forAbi(int abi)
{
    LandlockRights rights;
    rights.readFile = LANDLOCK_ACCESS_FS_READ_FILE;
    rights.readFolder = rights.readFile | LANDLOCK_ACCESS_FS_READ_DIR;
    rights.writeFile = rights.readFile | LANDLOCK_ACCESS_FS_WRITE_FILE;
    rights.writeFolder = rights.readFolder | rights.writeFile | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                         LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_DIR |
                         LANDLOCK_ACCESS_FS_MAKE_REG;
    // Executing and making devices, sockets, FIFOs and symbolic links are handled but allowed by
    // no rule, so they are always refused.
    rights.handled = rights.writeFolder | LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                     LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                     LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    // A right the ABI does not know would make createRuleset fail, so each is handled only from
    // the ABI that defines it; ABI 1 gets neither REFER nor TRUNCATE.
    if (abi >= 2) {
        // Publishing a staged copy links it into another folder.
        rights.handled |= LANDLOCK_ACCESS_FS_REFER;
        rights.writeFolder |= LANDLOCK_ACCESS_FS_REFER;
    }
    if (abi >= 3) {
        rights.handled |= LANDLOCK_ACCESS_FS_TRUNCATE;
        rights.writeFile |= LANDLOCK_ACCESS_FS_TRUNCATE;
        rights.writeFolder |= LANDLOCK_ACCESS_FS_TRUNCATE;
    }
    return rights;
}

ConfinementResult confineCallingThread(const ConfinementRules& rules, const Landlock& landlock)
{
    const int abi = landlock.abiVersion();
    if (abi < 1) {
        return ConfinementResult::unavailable;
    }
    const LandlockRights rights = LandlockRights::forAbi(abi);
    const FileDescriptor ruleset(landlock.createRuleset(rights.handled));
    if (!ruleset.isValid()) {
        return ConfinementResult::failed;
    }
    for (const QString& path : rules.readable) {
        if (!allow(landlock, ruleset.get(), path, rights.readFolder, rights.readFile)) {
            return ConfinementResult::failed;
        }
    }
    for (const QString& path : rules.writable) {
        if (!allow(landlock, ruleset.get(), path, rights.writeFolder, rights.writeFile)) {
            return ConfinementResult::failed;
        }
    }
    return landlock.restrictSelf(ruleset.get()) == 0 ? ConfinementResult::confined
                                                     : ConfinementResult::failed;
}

} // namespace Platform
