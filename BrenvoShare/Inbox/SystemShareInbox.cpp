/*
 * Binds a storage mode and a file-operations object to the free inbox functions, so each
 * ShareInbox call is the free function of the same name with those two arguments added.
 */
#include "BrenvoShare/Inbox/SystemShareInbox.h"

#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"

namespace BrenvoShare {

// The mode comes from processStorageMode, which is fallback while hasAppGroupEntitlement returns
// false.
SystemShareInbox::SystemShareInbox() : SystemShareInbox(processStorageMode())
{}

// Only a reference to `files` is kept, so it must outlive this inbox.
SystemShareInbox::SystemShareInbox(InboxStorageMode mode, const Platform::FileOperations& files)
    : m_mode(mode), m_files(files)
{}

SharedDocument SystemShareInbox::saveSharedDocument(const Platform::FileDescriptor& source,
                                                    const QString& name)
{
    return BrenvoShare::saveSharedDocument(m_mode, source, name, m_files);
}

void SystemShareInbox::removeSharedDocument(const QUrl& url)
{
    BrenvoShare::removeSharedDocument(m_mode, url, m_files);
}

QStringList SystemShareInbox::loadPendingItems() const
{
    return BrenvoShare::loadPendingItems(m_mode, m_files);
}

void SystemShareInbox::appendPendingItem(const QString& text)
{
    BrenvoShare::appendPendingItem(m_mode, text, m_files);
}

} // namespace BrenvoShare
