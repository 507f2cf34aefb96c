#pragma once

#include "Platform/Security/ConfinementRules.h"
#include "Platform/Security/Landlock.h"

#include <cstdint>

namespace Platform {

// The Landlock access rights of one kernel ABI: those the ruleset handles (everything not
// allowed by a rule is then refused), and those allowed on readable and writable folders and
// files. A rule on a file may only hold file rights.
struct LandlockRights
{
    std::uint64_t handled = 0;
    std::uint64_t readFolder = 0;
    std::uint64_t readFile = 0;
    std::uint64_t writeFolder = 0;
    std::uint64_t writeFile = 0;

    // The rights for `abi` (1 or higher): linking and renaming across folders from ABI 2,
    // truncating from ABI 3; later ABIs add nothing this confinement asks for. Executing is
    // never allowed.
    static LandlockRights forAbi(int abi);
};

enum class ConfinementResult {
    confined,    // the calling thread is confined
    unavailable, // the kernel offers no Landlock: nothing changed
    failed,      // the kernel refused a call: nothing changed
};

// Confines the calling thread, and the threads and processes it starts afterwards, to `rules`
// with Landlock: from then on it opens by path only what the rules allow, whatever the file
// permissions say. Threads already running are not confined, so call it where the process has
// no other thread that could act for it. Paths that do not exist are left out. Never throws; does
// not block.
ConfinementResult confineCallingThread(const ConfinementRules& rules, const Landlock& landlock = Landlock());

} // namespace Platform
