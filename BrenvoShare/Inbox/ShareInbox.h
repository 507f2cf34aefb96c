#pragma once

#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocument.h"
#include "Platform/Files/FileDescriptor.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace BrenvoShare {

// The share inbox as the share controller uses it. Every operation is synchronous and throws
// InboxError on failure. SystemShareInbox is the real one; tests substitute their own to fail
// chosen operations.
class ShareInbox
{
public:
    virtual ~ShareInbox() = default;

    virtual InboxStorageMode storageMode() const = 0;

    // Tests the open PDF `source` and copies it into SharedDocuments under a fresh name built
    // from `name`. The copy appears under its final name only once complete.
    virtual SharedDocument saveSharedDocument(const Platform::FileDescriptor& source,
                                              const QString& name) = 0;

    // Removes a copy made by saveSharedDocument; anything but a direct child of SharedDocuments
    // is refused with fileReadNoPermission.
    virtual void removeSharedDocument(const QUrl& url) = 0;

    // The pending items, oldest first; empty when nothing can be read. Never throws.
    virtual QStringList loadPendingItems() const = 0;

    // Adds `text` at the end of the stored pending list. Refuses to replace a stored list that
    // exists but cannot be read.
    virtual void appendPendingItem(const QString& text) = 0;
};

} // namespace BrenvoShare
