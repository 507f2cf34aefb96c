#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace BrenvoShare {

// A piece of the shared PDF's bytes: {"type": "pdf-part", "base64": "..."}. A PDF comes in parts
// because a browser takes messages of at most 64 MiB, less than the largest PDF in base64.
struct PdfPart
{
    QByteArray bytes;
};

// The share itself, which ends the browser's messages:
// {"type": "share", "text": "...", "link": "https://...", "title": "...", "pdfName": "..."}.
// Each key may be left out, but one of text, link and pdfName must be there; pdfName says that
// the parts sent before it make a PDF of that name.
struct BrowserShare
{
    std::optional<QString> text;  // plain text, as selected (line breaks kept)
    std::optional<QString> link;  // an http(s) link, checked
    std::optional<QString> title; // the link's or page's title: the item's content text
    std::optional<QString> pdfName;
};

using BrowserMessage = std::variant<PdfPart, BrowserShare>;

// One message from the extension, checked strictly: a JSON object of exactly the form above, no
// other keys, strings where strings belong, valid base64, and a link that is an http or https URL
// as written with a host. Throws BrowserShareError. Pure.
BrowserMessage parseBrowserMessage(const QByteArray& json);

} // namespace BrenvoShare
