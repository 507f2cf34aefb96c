#include "BrenvoShare/InboxStorageMode.h"

namespace BrenvoShare {

bool hasAppGroupEntitlement()
{
    // The program's entitlements cannot be read yet, so no process holds the app group and every
    // process stores in fallback mode.
    static const bool entitled = false;
    return entitled;
}

InboxStorageMode processStorageMode()
{
    return hasAppGroupEntitlement() ? InboxStorageMode::appGroup : InboxStorageMode::fallback;
}

QString storageModeName(InboxStorageMode mode)
{
    return mode == InboxStorageMode::appGroup ? QStringLiteral("app-group") : QStringLiteral("fallback");
}

} // namespace BrenvoShare
