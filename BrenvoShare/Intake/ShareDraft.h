#pragma once

#include "BrenvoShare/Intake/ShareDraftDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace BrenvoShare {

// Everything one share action yielded once every attachment has been loaded. A plain value; the
// default-constructed draft is the empty draft.
struct ShareDraft
{
    // Trimmed, distinct, non-empty texts of the text and rich-text attachments in attachment
    // order, joined by one blank line ("\n\n").
    QString providerText;
    // The first non-blank content text of the extension items, trimmed.
    QString contentText;
    // Absolute string of the http(s) link of the lowest-indexed attachment that yielded one.
    std::optional<QString> link;
    // The copied PDFs in attachment order.
    QList<ShareDraftDocument> documents;
    // Display names of files turned away, in the order in which the loads turned them away.
    QStringList rejectedFiles;

    friend bool operator==(const ShareDraft&, const ShareDraft&) = default;
};

// The book store's host and the store's legacy link host; links to either carry only book
// information, so the content text that came with them is the better text to offer.
inline constexpr char16_t bookStoreHost[] = u"books.apple.com";
inline constexpr char16_t legacyStoreLinkHost[] = u"itunes.apple.com";

// Shown when files were shared but none of them could be taken. A localisable key.
inline constexpr char16_t onlyPdfsNotice[] = u"Brenvo can import PDFs. Choose a PDF, text or a link.";
// Shown when nothing at all was shared. A localisable key.
inline constexpr char16_t nothingSharedNotice[] =
    u"No text or PDF was shared. Apple Books may share only book information for this EPUB. Use the Apple "
    u"Books connection on Mac instead.";

// The text the compose editor starts with; empty when the draft has no text to import. Provider
// text wins; shared PDFs suppress link and content text; a link wins over the content text unless
// it is a book-store link.
QString composeText(const ShareDraft& draft);

// Whether link parses as a URL whose host, compared in lower case, is one of the two book-store
// hosts. Scheme, port, path and query are not looked at.
bool isBookStoreLink(const QString& link);

// The notice to show right after loading, as its English localisable key (translated only when
// shown), or none when the draft holds something to import.
std::optional<QString> loadNotice(const ShareDraft& draft);

} // namespace BrenvoShare
