#pragma once

#include "Platform/Items/ItemProvider.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace Platform {

// Attachments made from what a user names on the command line, the way a file manager or a
// browser would offer them.
namespace ExtensionItemsFromCommandLine {

// An ITEM argument: a URL with a scheme (a web, mail or other link) offers public.url, as its
// text exactly as given; a file:
// URL is taken as its path. Anything else is a path, made absolute against workingDirectory. A
// plain-text file in UTF-8 offers its contents as public.utf8-plain-text and an RTF file offers
// itself as public.rtf; every other file, and a text or RTF file that cannot be read as one,
// offers its own type (com.adobe.pdf for a PDF) as a file representation, then public.file-url.
// A path that does not exist is offered all the same and fails when loaded.
std::shared_ptr<ItemProvider> attachmentForArgument(const QString& argument, const QString& workingDirectory);

// Text given as it is, as public.plain-text.
std::shared_ptr<ItemProvider> attachmentForText(const QString& text);

// Bytes meant as UTF-8 text (such as standard input), as public.utf8-plain-text.
std::shared_ptr<ItemProvider> attachmentForUtf8Bytes(const QByteArray& bytes);

// An RTF document in a file, as a public.rtf file representation; a file that is missing or not
// RTF is offered as any other file is (above), so it is turned away by name.
std::shared_ptr<ItemProvider> attachmentForRtfFile(const QString& path, const QString& workingDirectory);

} // namespace ExtensionItemsFromCommandLine

} // namespace Platform
