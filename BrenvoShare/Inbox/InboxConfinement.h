#pragma once

#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "Platform/Security/ConfinementRules.h"
#include "Platform/Security/ProcessConfinement.h"

#include <optional>

namespace BrenvoShare {

// What the share extension needs once its items are loaded: a desktop program's reading, and
// changes only in the inbox folder (the pending list, SharedDocuments, the staging copies and
// the locks), made here when missing. Without an inbox folder it may change nothing.
Platform::ConfinementRules inboxConfinementRules(InboxStorageMode mode);

// When the entitlements ask for the sandbox, ends the idle pooled threads and confines the
// calling thread, and every thread it starts later, to inboxConfinementRules(mode); none
// otherwise. Threads that the toolkit keeps running (a display's event reader, the D-Bus
// connection) stay as they are: they open no files. Call on the main thread once the shared items
// have been read; files they name are not reachable afterwards. Without Landlock in the kernel
// the process runs as it did.
std::optional<Platform::ConfinementResult>
confineToInbox(InboxStorageMode mode, const std::optional<Platform::Entitlements>& entitlements,
               const Platform::Landlock& landlock = Platform::Landlock());

} // namespace BrenvoShare
