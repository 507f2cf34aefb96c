#pragma once

#include "Platform/Items/ClipboardOffer.h"
#include "Platform/Items/ExtensionItem.h"

#include <QList>

namespace Platform {

// The extension item of what a program copied, offered the way a sharing program offers it; the
// loader's order of preference then picks what it takes, as for any share.
//
// - text/uri-list: each file: entry is an attachment as a file manager offers the file (see
//   ExtensionItemsFromCommandLine::attachmentForArgument) and each http(s) entry a web link. The
//   other offers then name the same entries as text, so they add no attachment.
// - Otherwise one attachment with a representation per offer: text/x-moz-url's link
//   (public.url), text/plain (public.utf8-plain-text, UTF-8) and text/rtf (public.rtf).
// - text/x-moz-url's title, the line after the link, is the content text.
// Other offers add nothing: chromium/x-source-url (the page a copy came from) never stands in
// for the copied text, and an image is no text, link or PDF. No offers give an item without
// attachments.
ExtensionItem extensionItemForClipboard(const QList<ClipboardOffer>& offers);

} // namespace Platform
