/*
 * Assembles a browser share. readBrowserShare reads framed messages in a loop, appends each
 * PdfPart's bytes to one buffer and stops at the first BrowserShare. extensionItemsForShare then
 * turns the share and that buffer into a single ExtensionItem with typed attachments. Framing
 * errors, an oversized PDF, PDF bytes without a pdfName, and data that is not a PDF all throw
 * BrowserShareError.
 */
#include "BrenvoShare/BrowserHost/BrowserShareIntake.h"

#include "BrenvoShare/BrowserHost/BrowserShareError.h"
#include "BrenvoShare/BrowserHost/NativeMessageStream.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Items/TypeIdentifier.h"

#include <memory>

namespace BrenvoShare {

namespace {

using Platform::ItemProvider;
using Platform::TypeIdentifier;

[[noreturn]] void unreadable(const QString& detail)
{
    throw BrowserShareError(BrowserShareError::unreadableMessage, detail);
}

std::shared_ptr<ItemProvider> providerOf(const TypeIdentifier& type, Platform::ProvidedItem item)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(type, std::move(item));
    return provider;
}

// The name a PDF is shown and stored under, as a file's is: without its extension.
std::optional<QString> documentName(const QString& pdfName)
{
    QString name = pdfName;
    // The match ignores case: "Report.PDF" becomes "Report", while ".pdf" alone leaves nothing and
    // yields no suggested name.
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

NativeMessageRead readMessage(std::FILE* in)
{
    NativeMessageRead read = readNativeMessage(in, largestBrowserMessage);
    // Every status except message throws through unreadable, so only a complete message reaches
    // the return.
    switch (read.status) {
    case NativeMessageRead::Status::message:
        break;
    case NativeMessageRead::Status::endOfInput:
        unreadable(QStringLiteral("The browser closed the connection before the share."));
    case NativeMessageRead::Status::truncated:
        unreadable(QStringLiteral("The message is shorter than its length says."));
    case NativeMessageRead::Status::tooLong:
        unreadable(QStringLiteral("The message is longer than %1 bytes.").arg(largestBrowserMessage));
    }
    return read;
}

} // namespace

QList<Platform::ExtensionItem> extensionItemsForShare(const BrowserShare& share, const QByteArray& pdf)
{
    Platform::ExtensionItem item{share.title, {}};
    if (share.text) {
        item.attachments.append(providerOf(TypeIdentifier::plainText(), *share.text));
    }
    if (share.link) {
        item.attachments.append(providerOf(TypeIdentifier::url(), Platform::Url(*share.link)));
    }
    if (share.pdfName) {
        // Only the "%PDF-" signature is checked, and only when pdfName is present.
        if (!pdf.startsWith("%PDF-")) {
            throw BrowserShareError(BrowserShareError::notPdfMessage);
        }
        auto provider = providerOf(TypeIdentifier::pdf(), pdf);
        provider->setSuggestedName(documentName(*share.pdfName));
        item.attachments.append(std::move(provider));
    } else if (!pdf.isEmpty()) {
        unreadable(QStringLiteral("PDF parts came without \"pdfName\"."));
    }
    return {item};
}

QList<Platform::ExtensionItem> readBrowserShare(std::FILE* in)
{
    QByteArray pdf;
    for (;;) {
        BrowserMessage message = parseBrowserMessage(readMessage(in).bytes);
        if (auto* share = std::get_if<BrowserShare>(&message)) {
            return extensionItemsForShare(*share, pdf);
        }
        const QByteArray& part = std::get<PdfPart>(message).bytes;
        // The size is checked before appending, so the buffer never grows past largestBrowserPdf
        // and a part that would cross it is refused whole.
        if (pdf.size() + part.size() > largestBrowserPdf) {
            unreadable(QStringLiteral("The PDF is longer than %1 bytes.").arg(largestBrowserPdf));
        }
        pdf.append(part);
    }
}

} // namespace BrenvoShare
