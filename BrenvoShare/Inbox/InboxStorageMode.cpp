/*
 * Chooses the inbox storage mode from entitlements: app-group only when the application-groups
 * value holds the group identifier exactly, fallback otherwise. The running program's entitlements
 * are read once and the answer cached.
 */
#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include "BrenvoShare/Inbox/ShareInboxConstants.h"

namespace BrenvoShare {

bool holdsAppGroup(const std::optional<Platform::Entitlements>& entitlements)
{
    if (!entitlements) {
        return false;
    }
    const auto groups = entitlements->stringArray(applicationGroupsEntitlement);
    // A missing value, or one that is not a string array, gives no groups and so false.
    return groups && groups->contains(appGroupIdentifier, Qt::CaseSensitive);
}

bool hasAppGroupEntitlement()
{
    // Initialised once, on first use, whichever thread gets there first.
    static const bool entitled = holdsAppGroup(Platform::Entitlements::ofRunningProgram());
    return entitled;
}

InboxStorageMode processStorageMode()
{
    return hasAppGroupEntitlement() ? InboxStorageMode::appGroup : InboxStorageMode::fallback;
}

} // namespace BrenvoShare
