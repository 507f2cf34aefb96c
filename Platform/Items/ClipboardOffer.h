#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace Platform {

// One form in which a program offers what it copied: a MIME type ("text/uri-list",
// "text/x-moz-url", ...) and its bytes as that program wrote them.
struct ClipboardOffer
{
    QString mimeType;
    QByteArray data;

    friend bool operator==(const ClipboardOffer&, const ClipboardOffer&) = default;
};

// The offers as bytes that travel from the program that reads the clipboard to the one that
// shares it, and back; decoding returns none for bytes that are not such a list.
QByteArray encodeClipboardOffers(const QList<ClipboardOffer>& offers);
std::optional<QList<ClipboardOffer>> decodeClipboardOffers(const QByteArray& bytes);

} // namespace Platform
