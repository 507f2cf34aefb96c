/*
 * Each call goes to the wrapped inbox first and is recorded only after it returns, so an operation
 * that throws leaves the records unchanged.
 */
#include "BrenvoShare/Inbox/RecordingShareInbox.h"

namespace BrenvoShare {

SharedDocument RecordingShareInbox::saveSharedDocument(const Platform::FileDescriptor& source,
                                                       const QString& name)
{
    SharedDocument document = m_inbox.saveSharedDocument(source, name);
    m_stored.append(document);
    return document;
}

void RecordingShareInbox::removeSharedDocument(const QUrl& url)
{
    m_inbox.removeSharedDocument(url);
    // Drops every record with that URL, since two records are equal exactly when their URLs are.
    m_stored.removeIf([&url](const SharedDocument& document) { return document.url == url; });
}

void RecordingShareInbox::appendPendingItem(const QString& text)
{
    m_inbox.appendPendingItem(text);
    m_appended = text;
}

} // namespace BrenvoShare
