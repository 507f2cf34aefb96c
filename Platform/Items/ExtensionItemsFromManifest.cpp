/*
 * Reads a JSON manifest of extension items into ExtensionItem values. Anything out of shape throws
 * a ManifestError naming where it failed, such as "items[0].attachments[1].representations[2]".
 * The top level must be an object whose only key is "items", an array of objects with optional
 * "contentText" and "attachments". Each attachment has an optional "suggestedName" and
 * "representations", and each representation has a "type" plus exactly one source. The helpers
 * each check one JSON value and throw through fail, so parsing stops at the first problem and
 * returns no partial result.
 */
#include "Platform/Items/ExtensionItemsFromManifest.h"

#include "Platform/Items/TypeIdentifier.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Platform {

namespace {

[[noreturn]] void fail(const QString& where, const QString& problem)
{
    // Produces a message such as "The items manifest is not of the expected form: items[2] must be
    // an object."
    throw ManifestError(
        QStringLiteral("The items manifest is not of the expected form: %1 %2.").arg(where, problem));
}

void requireOnlyKeys(const QJsonObject& object, const QString& where,
                     std::initializer_list<QLatin1String> allowed)
{
    // Any key outside the allowed set is an error, so a misspelt key is reported rather than
    // silently ignored.
    for (const QString& key : object.keys()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            fail(where, QStringLiteral("has the unknown key \"%1\"").arg(key));
        }
    }
}

QJsonObject objectAt(const QJsonValue& value, const QString& where)
{
    if (!value.isObject()) {
        fail(where, QStringLiteral("must be an object"));
    }
    return value.toObject();
}

QJsonArray arrayFor(const QJsonObject& object, QLatin1String key, const QString& where)
{
    const QJsonValue value = object.value(key);
    // An absent key means an empty array, while null or any other value that is not an array is an
    // error.
    if (value.isUndefined()) {
        return {};
    }
    if (!value.isArray()) {
        fail(where, QStringLiteral("needs \"%1\" to be an array").arg(key));
    }
    return value.toArray();
}

std::optional<QString> optionalStringFor(const QJsonObject& object, QLatin1String key, const QString& where)
{
    const QJsonValue value = object.value(key);
    // Absent and null both mean no value; any other value that is not a string fails.
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        fail(where, QStringLiteral("needs \"%1\" to be a string or null").arg(key));
    }
    return value.toString();
}

QString stringFor(const QJsonValue& value, QLatin1String key, const QString& where)
{
    if (!value.isString()) {
        fail(where, QStringLiteral("needs \"%1\" to be a string").arg(key));
    }
    return value.toString();
}

void addRepresentation(ItemProvider& provider, const QJsonObject& representation, const QString& where,
                       const QString& workingDirectory)
{
    static const QLatin1String type("type"), file("file"), url("url"), text("text"), base64("base64");
    requireOnlyKeys(representation, where, {type, file, url, text, base64});
    // "type" is required, since a missing value is undefined, not a string, and fails here.
    const TypeIdentifier identifier(stringFor(representation.value(type), type, where));
    // Once "type" is present and only allowed keys are used, a size of 2 means exactly one source.
    // So {"type":"x"} fails, and so does an object with both "text" and "url".
    if (representation.size() != 2) {
        fail(where, QStringLiteral("needs exactly one of \"file\", \"url\", \"text\" or \"base64\""));
    }
    if (representation.contains(file)) {
        const std::optional<QString> path = optionalStringFor(representation, file, where);
        // A null "file" registers a file representation with no path. Otherwise the path is
        // resolved against workingDirectory: "a/../b.pdf" in "/tmp" gives "/tmp/b.pdf".
        provider.registerFileRepresentation(
            identifier, path ? std::optional(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(*path)))
                             : std::nullopt);
    } else if (representation.contains(url)) {
        const Url value(stringFor(representation.value(url), url, where));
        if (!value.isValid()) {
            fail(where, QStringLiteral("needs \"url\" to be a valid URL"));
        }
        provider.registerItem(identifier, value);
    } else if (representation.contains(text)) {
        provider.registerItem(identifier, stringFor(representation.value(text), text, where));
    } else {
        // The decode is strict, so any character that is not base64 aborts it, including one that
        // toLatin1 turns into '?'.
        const auto decoded =
            QByteArray::fromBase64Encoding(stringFor(representation.value(base64), base64, where).toLatin1(),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            fail(where, QStringLiteral("needs \"base64\" to be valid base64"));
        }
        provider.registerItem(identifier, *decoded);
    }
}

std::shared_ptr<ItemProvider> attachmentFrom(const QJsonObject& attachment, const QString& where,
                                             const QString& workingDirectory)
{
    static const QLatin1String suggestedName("suggestedName"), representations("representations");
    requireOnlyKeys(attachment, where, {suggestedName, representations});
    auto provider = std::make_shared<ItemProvider>();
    // An absent or null "suggestedName" gives no suggested name.
    provider->setSuggestedName(optionalStringFor(attachment, suggestedName, where));
    const QJsonArray list = arrayFor(attachment, representations, where);
    // Representations are registered in array order.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString at = QStringLiteral("%1.representations[%2]").arg(where).arg(i);
        addRepresentation(*provider, objectAt(list[i], at), at, workingDirectory);
    }
    return provider;
}

} // namespace

QList<ExtensionItem> extensionItemsFromManifest(const QByteArray& json, const QString& workingDirectory)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A syntax error reports the parser's message and the byte offset where it stopped.
    if (error.error != QJsonParseError::NoError) {
        throw ManifestError(QStringLiteral("The items manifest is not valid JSON: %1 at byte %2.")
                                .arg(error.errorString())
                                .arg(error.offset));
    }
    static const QLatin1String itemsKey("items"), contentText("contentText"), attachments("attachments");
    const QString top = QStringLiteral("the top level");
    const QJsonObject root =
        objectAt(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), top);
    requireOnlyKeys(root, top, {itemsKey});
    // Unlike the nested arrays, "items" is required, so an absent "items" fails as well.
    if (!root.value(itemsKey).isArray()) {
        fail(top, QStringLiteral("needs \"items\" to be an array"));
    }
    const QJsonArray list = root.value(itemsKey).toArray();
    QList<ExtensionItem> items;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("items[%1]").arg(i);
        const QJsonObject object = objectAt(list[i], where);
        requireOnlyKeys(object, where, {contentText, attachments});
        // The content text is optional, and an item with no attachments is still kept.
        ExtensionItem item{optionalStringFor(object, contentText, where), {}};
        const QJsonArray attachmentList = arrayFor(object, attachments, where);
        for (qsizetype j = 0; j < attachmentList.size(); ++j) {
            const QString at = QStringLiteral("%1.attachments[%2]").arg(where).arg(j);
            item.attachments.append(attachmentFrom(objectAt(attachmentList[j], at), at, workingDirectory));
        }
        items.append(std::move(item));
    }
    return items;
}

} // namespace Platform
