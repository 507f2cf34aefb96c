/*
 * Issues each Landlock system call directly through syscall() and hands its result back unchanged
 * as an int.
 */
#include "Platform/Security/Landlock.h"

#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

int Landlock::abiVersion() const
{
    // With a null attribute, size 0 and the VERSION flag, the kernel reports its highest ABI
    // instead of creating a ruleset.
    return static_cast<int>(
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION));
}

int Landlock::createRuleset(std::uint64_t handledAccess) const
{
    // Value-initialised so that every field other than the handled filesystem rights is zero.
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = handledAccess;
    return static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
}

int Landlock::addPathRule(int ruleset, int parent, std::uint64_t allowedAccess) const
{
    landlock_path_beneath_attr rule{};
    rule.allowed_access = allowedAccess;
    rule.parent_fd = parent;
    return static_cast<int>(::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0));
}

int Landlock::restrictSelf(int ruleset) const
{
    // Without no_new_privs an unprivileged process may not restrict itself.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        // prctl has set errno, which the caller reads as it would after any other failed call.
        return -1;
    }
    return static_cast<int>(::syscall(SYS_landlock_restrict_self, ruleset, 0));
}

} // namespace Platform
