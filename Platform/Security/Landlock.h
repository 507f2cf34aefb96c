#pragma once

#include <cstdint>

namespace Platform {

// The kernel's Landlock calls (landlock(7)), one virtual function each so that tests can stand in
// for a kernel with another ABI or one that refuses a call. The base class makes the real system
// calls. Each returns what the system call returns, or -1 with errno set; none of them blocks.
class Landlock
{
public:
    virtual ~Landlock() = default;

    // The highest Landlock ABI the kernel offers; -1 (ENOSYS, or EOPNOTSUPP when switched off)
    // when it offers none.
    virtual int abiVersion() const;

    // A new ruleset that handles `handledAccess`: a descriptor the caller closes.
    virtual int createRuleset(std::uint64_t handledAccess) const;

    // Allows `allowedAccess` beneath the folder (or on the file) open as `parent`.
    virtual int addPathRule(int ruleset, int parent, std::uint64_t allowedAccess) const;

    // Sets no_new_privs and then restricts the calling thread, and every thread and process it
    // starts afterwards, to the ruleset. Threads that are already running stay as they are.
    virtual int restrictSelf(int ruleset) const;
};

} // namespace Platform
