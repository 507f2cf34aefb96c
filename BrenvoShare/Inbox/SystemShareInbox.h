#pragma once

#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/ShareInbox.h"

namespace BrenvoShare {

// The inbox in this user's real storage (defaults suite, group container, Application Support):
// by default in the storage mode of this process, or in a chosen one.
class SystemShareInbox : public ShareInbox
{
public:
    SystemShareInbox();
    explicit SystemShareInbox(InboxStorageMode mode,
                              const Platform::FileOperations& files = systemFileOperations());

    InboxStorageMode storageMode() const override { return m_mode; }
    SharedDocument saveSharedDocument(const Platform::FileDescriptor& source, const QString& name) override;
    void removeSharedDocument(const QUrl& url) override;
    QStringList loadPendingItems() const override;
    void appendPendingItem(const QString& text) override;

private:
    InboxStorageMode m_mode;
    const Platform::FileOperations& m_files;
};

} // namespace BrenvoShare
