#pragma once

#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace BrenvoShare {

// What one `brenvo-share --add` did, as --json prints it.
struct AddOutcome
{
    bool completed = false;
    InboxStorageMode storageMode = InboxStorageMode::fallback;
    QStringList documents;              // paths of the stored PDFs
    std::optional<QString> pendingItem; // the text appended to the pending list
    std::optional<QString> message;     // the sentence shown when Add did not complete

    // {"status": "completed"|"failed", "storageMode": "app-group"|"fallback", "documents": [...],
    //  "pendingItem": text|null, "message": text|null}
    QJsonObject json() const;
};

} // namespace BrenvoShare
