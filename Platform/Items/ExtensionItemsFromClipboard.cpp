/*
 * Builds one extension item from clipboard offers. The text/x-moz-url offer is decoded and split
 * into lines, a link followed by a title, and the title becomes the content text. Each usable
 * text/uri-list entry becomes its own attachment. Only when none results are the link, plain text
 * and RTF offers joined into one attachment with several representations, which is kept only if it
 * registered something.
 */
#include "Platform/Items/ExtensionItemsFromClipboard.h"

#include "Platform/Items/ExtensionItemsFromCommandLine.h"
#include "Platform/Items/TypeIdentifier.h"
#include "Platform/Items/Url.h"

#include <QDir>
#include <QStringDecoder>
#include <QUrl>

namespace Platform {

namespace {

std::optional<QByteArray> offered(const QList<ClipboardOffer>& offers, QStringView mimeType)
{
    for (const ClipboardOffer& offer : offers) {
        if (offer.mimeType == mimeType) {
            return offer.data;
        }
    }
    return std::nullopt;
}

// The lines of a text offer without their line ends; blank lines left out.
QStringList lines(const QString& text)
{
    QStringList kept;
    // Trimming also removes the '\r' of CRLF line ends, which text/uri-list uses.
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept;
}

// Firefox writes text/x-moz-url in UTF-16; other programs write UTF-8.
QString mozUrlText(const QByteArray& bytes)
{
    // A byte-order mark or any zero byte selects UTF-16. ASCII text written as UTF-16 always has
    // zero bytes, so it is caught even without a mark.
    const bool utf16 = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.contains('\0');
    QStringDecoder decoder(utf16 ? QStringDecoder::Utf16 : QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

std::shared_ptr<ItemProvider> attachmentForUriListEntry(const QString& entry)
{
    const Url url(entry);
    if (!url.isValid()) {
        return nullptr;
    }
    // A local file goes through the command-line rules with the root as working directory, so it
    // is offered the same way as a file named there.
    if (url.scheme() == u"file" && url.isLocalFile()) {
        return ExtensionItemsFromCommandLine::attachmentForArgument(QDir::cleanPath(url.toLocalFile()),
                                                                    QDir::rootPath());
    }
    // Entries with other schemes, such as mailto: or ftp:, give no attachment.
    if (url.scheme() == u"http" || url.scheme() == u"https") {
        auto provider = std::make_shared<ItemProvider>();
        provider->registerItem(TypeIdentifier::url(), url);
        return provider;
    }
    return nullptr;
}

QList<std::shared_ptr<const ItemProvider>> uriListAttachments(const QByteArray& uriList)
{
    QList<std::shared_ptr<const ItemProvider>> attachments;
    for (const QString& entry : lines(QString::fromUtf8(uriList))) {
        // Lines starting with '#' are comments in text/uri-list.
        if (entry.startsWith(u'#')) {
            continue;
        }
        if (auto attachment = attachmentForUriListEntry(entry)) {
            attachments.append(std::move(attachment));
        }
    }
    return attachments;
}

std::shared_ptr<ItemProvider> attachmentForTextOffers(const QList<ClipboardOffer>& offers,
                                                      const QStringList& mozUrl)
{
    auto provider = std::make_shared<ItemProvider>();
    if (!mozUrl.isEmpty()) {
        // Only the first line, the link, is registered, and its validity is not checked here.
        provider->registerItem(TypeIdentifier::url(), Url(mozUrl.constFirst()));
    }
    if (std::optional<QByteArray> text = offered(offers, u"text/plain")) {
        provider->registerItem(TypeIdentifier::utf8PlainText(), std::move(*text));
    }
    if (std::optional<QByteArray> rtf = offered(offers, u"text/rtf")) {
        provider->registerItem(TypeIdentifier::rtf(), std::move(*rtf));
    }
    return provider;
}

} // namespace

ExtensionItem extensionItemForClipboard(const QList<ClipboardOffer>& offers)
{
    // A missing moz-url offer decodes to empty text and gives no lines, and so no title.
    const QStringList mozUrl = lines(mozUrlText(offered(offers, u"text/x-moz-url").value_or(QByteArray())));
    ExtensionItem item;
    if (mozUrl.size() > 1) {
        item.contentText = mozUrl[1];
    }
    item.attachments = uriListAttachments(offered(offers, u"text/uri-list").value_or(QByteArray()));
    // A uri-list whose entries all drop out, such as comments or mailto: links only, falls back to
    // the text offers.
    if (item.attachments.isEmpty()) {
        const auto attachment = attachmentForTextOffers(offers, mozUrl);
        // With none of the three text offers the provider stays empty and is not added, so the
        // item has no attachments.
        if (!attachment->registeredTypes().isEmpty()) {
            item.attachments.append(attachment);
        }
    }
    return item;
}

} // namespace Platform
