#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Platform::RtfReader {

// The plain characters of an RTF document, or none when the bytes are not one (they must start
// with "{\rtf"). Formatting is dropped, and so are destinations that hold no body text: the font,
// colour and style tables, document information, pictures, field instructions, headers and
// footers, and every "\*" destination. Paragraphs, sections, pages, line breaks and table rows
// end with "\n"; tabs and table cells give "\t". Characters escaped as \'hh are decoded in the
// code page of the document (\ansicpg) or of the current font (\fcharset, \cpg); \uN gives the
// UTF-16 code unit N and skips the \ucN fallback characters after it. A document cut short
// yields the text read up to its end.
std::optional<QString> plainText(const QByteArray& document);

} // namespace Platform::RtfReader
