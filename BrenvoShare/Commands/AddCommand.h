#pragma once

#include "Platform/Items/ExtensionItem.h"

#include <QList>
#include <cstdio>

namespace BrenvoShare {

// brenvo-share --add: loads the items, presses Add as soon as the draft is shown (when Add is
// enabled), and returns the exit status: exitCompleted; exitNothingToAdd with the load notice on
// `err`; exitAddFailed with Add's message on `err`. With `json`, the outcome goes to `out` as one
// JSON object. Shows no window, but needs a QApplication; runs its event loop while loading.
int runAdd(const QList<Platform::ExtensionItem>& items, bool json, std::FILE* out, std::FILE* err);

} // namespace BrenvoShare
