#pragma once

#include "BrenvoShare/Controller/AddOutcome.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include <QStringList>
#include <cstdio>
#include <optional>

namespace BrenvoShare {

// Writes the outcome of brenvo-share --add as --json prints it, as one line of compact JSON:
// {"status": "completed"|"failed", "storageMode": "app-group"|"fallback", "documents": [paths],
//  "pendingItem": text|null, "message": the shown sentence|null, "rejectedFiles": [names]}.
// The pending item goes straight into `out`, never copied. Blocks while `out` does.
void writeAddOutcomeJson(const AddOutcome& outcome, InboxStorageMode storageMode,
                         const std::optional<QString>& shownMessage, const QStringList& rejectedFiles,
                         std::FILE* out);

} // namespace BrenvoShare
