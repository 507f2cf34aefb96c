#pragma once

#include "BrenvoShare/Controller/AddOutcome.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace BrenvoShare {

// The outcome of brenvo-share --add as --json prints it:
// {"status": "completed"|"failed", "storageMode": "app-group"|"fallback", "documents": [paths],
//  "pendingItem": text|null, "message": the shown sentence|null, "rejectedFiles": [names]}.
QJsonObject addOutcomeJson(const AddOutcome& outcome, InboxStorageMode storageMode,
                           const std::optional<QString>& shownMessage, const QStringList& rejectedFiles);

} // namespace BrenvoShare
