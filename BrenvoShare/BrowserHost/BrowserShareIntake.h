#pragma once

#include "BrenvoShare/BrowserHost/BrowserMessage.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Items/ExtensionItem.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdio>

namespace BrenvoShare {

// The longest message the host reads: a PDF part (6 MiB in base64) and the longest selection fit
// with room to spare.
inline constexpr std::uint32_t largestBrowserMessage = 16 * 1024 * 1024;

// The most of a PDF the extension sends: one byte more than the inbox stores, so a longer PDF is
// still shown, over the limit, as one from any other program is.
inline constexpr qint64 largestBrowserPdf = largestDocumentSize + 1;

// The extension items of a browser's share, as any other program's share arrives: one item whose
// content text is the title, with one attachment per thing shared, each typed: the text as plain
// text, the link as a URL, the PDF as PDF data named pdfName (without its ".pdf"). Throws
// BrowserShareError when the PDF does not start like one. Pure.
QList<Platform::ExtensionItem> extensionItemsForShare(const BrowserShare& share, const QByteArray& pdf);

// Reads the extension's messages (PDF parts, then the share) and returns the share's items. A PDF
// longer than largestBrowserPdf is refused rather than held; a message
// that is malformed, over largestBrowserMessage or cut off, or a stream that ends before the
// share, throws BrowserShareError. Blocks on `in`.
QList<Platform::ExtensionItem> readBrowserShare(std::FILE* in);

} // namespace BrenvoShare
