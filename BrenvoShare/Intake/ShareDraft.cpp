/*
 * Chooses the text a share sends, and the notice shown when a load yields nothing to send.
 */
#include "BrenvoShare/Intake/ShareDraft.h"

namespace BrenvoShare {

// Order of precedence: provider text; nothing when documents came; a link that is not a store
// link; content text; and last the store link, or empty. For example, a store link with content
// text gives the content text.
QString composeText(const ShareDraft& draft)
{
    if (!draft.providerText.isEmpty()) {
        return draft.providerText;
    }
    if (!draft.documents.isEmpty()) {
        return QString();
    }
    if (draft.link && !isBookStoreLink(*draft.link)) {
        return *draft.link;
    }
    if (!draft.contentText.isEmpty()) {
        return draft.contentText;
    }
    return draft.link.value_or(QString());
}

bool isBookStoreLink(const QString& link)
{
    // A link that fails strict parsing or has no host is never a store link.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) {
        return false;
    }
    const QString host = url.host().toLower();
    if (host.isEmpty()) {
        return false;
    }
    return host == QStringView(bookStoreHost) || host == QStringView(legacyStoreLinkHost);
}

std::optional<QString> loadNotice(const ShareDraft& draft)
{
    // No notice when any text or document will be sent; rejected files choose the PDF-only notice.
    if (!composeText(draft).isEmpty() || !draft.documents.isEmpty()) {
        return std::nullopt;
    }
    if (!draft.rejectedFiles.isEmpty()) {
        return QString::fromUtf16(onlyPdfsNotice);
    }
    return QString::fromUtf16(nothingSharedNotice);
}

} // namespace BrenvoShare
