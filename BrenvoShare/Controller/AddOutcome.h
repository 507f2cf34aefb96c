#pragma once

#include "BrenvoShare/Inbox/SharedDocument.h"

#include <QList>
#include <QString>
#include <optional>

namespace BrenvoShare {

// What one Add did: on success the stored documents and the appended text; on failure nothing
// stored, the fixed sentence to show and the reason behind it.
struct AddOutcome
{
    // The documents now in SharedDocuments, in draft order; empty after a failure.
    QList<SharedDocument> storedDocuments;
    // The text appended to the pending list; none when there was no text or Add failed.
    std::optional<QString> pendingItem;
    // The sentence to show (a localisable key) when Add failed.
    std::optional<QString> failureMessage;
    // Why the failing step failed, as the system says it ("copy /path: No space left on device").
    QString failureCause;

    bool completed() const { return !failureMessage.has_value(); }
};

} // namespace BrenvoShare
