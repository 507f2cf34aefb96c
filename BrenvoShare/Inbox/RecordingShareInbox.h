#pragma once

#include "BrenvoShare/Inbox/ShareInbox.h"

#include <QList>
#include <optional>

namespace BrenvoShare {

// An inbox that passes every operation on to another and keeps track of what they left behind:
// the stored documents that were not removed again, and the last pending item appended.
class RecordingShareInbox : public ShareInbox
{
public:
    // `inbox` must outlive this one.
    explicit RecordingShareInbox(ShareInbox& inbox) : m_inbox(inbox) {}

    InboxStorageMode storageMode() const override { return m_inbox.storageMode(); }
    SharedDocument saveSharedDocument(const Platform::FileDescriptor& source, const QString& name) override;
    void removeSharedDocument(const QUrl& url) override;
    QStringList loadPendingItems() const override { return m_inbox.loadPendingItems(); }
    void appendPendingItem(const QString& text) override;

    const QList<SharedDocument>& storedDocuments() const { return m_stored; }
    const std::optional<QString>& appendedItem() const { return m_appended; }

private:
    ShareInbox& m_inbox;
    QList<SharedDocument> m_stored;
    std::optional<QString> m_appended;
};

} // namespace BrenvoShare
