/*
 * Parses one JSON message from the extension into a PdfPart or a BrowserShare, dispatching on its
 * "type". requireOnlyKeys refuses extra keys, and optionalString tells an absent key from one that
 * is not a string. Every protocol break throws BrowserShareError with unreadableMessage and an
 * English detail; a link that is not a web page gets notWebLinkMessage instead.
 */
#include "BrenvoShare/BrowserHost/BrowserMessage.h"

#include "BrenvoShare/BrowserHost/BrowserShareError.h"
#include "Platform/Items/Url.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>
#include <initializer_list>

namespace BrenvoShare {

namespace {

// Marked noreturn so that callers such as parseBrowserMessage can end on it without a return
// statement.
[[noreturn]] void unreadable(const QString& detail)
{
    throw BrowserShareError(BrowserShareError::unreadableMessage, detail);
}

void requireOnlyKeys(const QJsonObject& object, std::initializer_list<QLatin1String> allowed)
{
    for (const QString& key : object.keys()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            unreadable(QStringLiteral("The message has the unknown key \"%1\".").arg(key));
        }
    }
}

std::optional<QString> optionalString(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    // A key set to null is not undefined, so {"text": null} is refused as "must be a string"
    // rather than treated as absent.
    if (value.isUndefined()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        unreadable(QStringLiteral("\"%1\" must be a string.").arg(key));
    }
    return value.toString();
}

// Only a web page can be opened from the import later; javascript:, file: and data: links are
// refused here rather than stored.
QString checkedWebLink(const QString& text)
{
    const Platform::Url url(text);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || QUrl(text).host().isEmpty()) {
        throw BrowserShareError(BrowserShareError::notWebLinkMessage);
    }
    return text;
}

PdfPart pdfPartFrom(const QJsonObject& object)
{
    static const QLatin1String type("type"), base64("base64");
    requireOnlyKeys(object, {type, base64});
    const std::optional<QString> encoded = optionalString(object, base64);
    if (!encoded) {
        unreadable(QStringLiteral("A PDF part needs \"base64\"."));
    }
    // With AbortOnBase64DecodingErrors, any character outside base64 makes the result false
    // instead of being skipped.
    auto decoded =
        QByteArray::fromBase64Encoding(encoded->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        unreadable(QStringLiteral("A PDF part is not valid base64."));
    }
    return PdfPart{std::move(*decoded)};
}

BrowserShare shareFrom(const QJsonObject& object)
{
    static const QLatin1String type("type"), text("text"), link("link"), title("title"), pdfName("pdfName");
    requireOnlyKeys(object, {type, text, link, title, pdfName});
    BrowserShare share{optionalString(object, text), optionalString(object, link),
                       optionalString(object, title), optionalString(object, pdfName)};
    // A share with only a title is refused; the title alone adds no attachment.
    if (!share.text && !share.link && !share.pdfName) {
        unreadable(QStringLiteral("A share needs \"text\", \"link\" or \"pdfName\"."));
    }
    if (share.link) {
        // The link is stored exactly as written once it passes the check.
        share.link = checkedWebLink(*share.link);
    }
    return share;
}

} // namespace

BrowserMessage parseBrowserMessage(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        // The offset locates the error within the raw bytes, for the developer-facing detail.
        unreadable(QStringLiteral("The message is not valid JSON: %1 at byte %2.")
                       .arg(error.errorString())
                       .arg(error.offset));
    }
    if (!document.isObject()) {
        unreadable(QStringLiteral("The message is not a JSON object."));
    }
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(QLatin1String("type"));
    // "type" is compared as a JSON value, so a missing or non-string type matches neither branch
    // and falls through to the final refusal.
    if (type == QJsonValue(QStringLiteral("pdf-part"))) {
        return pdfPartFrom(object);
    }
    if (type == QJsonValue(QStringLiteral("share"))) {
        return shareFrom(object);
    }
    unreadable(QStringLiteral("The message's \"type\" must be \"pdf-part\" or \"share\"."));
}

} // namespace BrenvoShare
