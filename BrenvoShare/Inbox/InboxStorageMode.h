#pragma once

#include "Platform/Base/EnumNames.h"
#include "Platform/Security/Entitlements.h"

#include <optional>

namespace BrenvoShare {

// Where the inbox keeps its pending list: the app group's shared defaults suite, or the file
// "share-pending.json" in the fallback folder.
enum class InboxStorageMode { appGroup, fallback };

// Whether the entitlements list the app group "group.com.orvantel.app" among their
// application groups: the value must be an array of strings holding it exactly (case-sensitive).
// False without entitlements.
bool holdsAppGroup(const std::optional<Platform::Entitlements>& entitlements);

// Whether this process holds the app group in its application-groups entitlement. Computed on
// the first call, from any thread, and never again in this process.
bool hasAppGroupEntitlement();

// The mode of this process: app-group with the entitlement, fallback without it.
InboxStorageMode processStorageMode();

// The modes' names in --json outputs.
inline constexpr auto storageModeNames = Platform::enumNames<InboxStorageMode>({
    {InboxStorageMode::appGroup, "app-group"},
    {InboxStorageMode::fallback, "fallback"},
});

} // namespace BrenvoShare
