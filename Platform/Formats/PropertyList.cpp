/*
 * Parses an XML property list with QXmlStreamReader. readXmlPropertyList checks the plist root and
 * its single child, and readValue turns that child into QVariants recursively. Any failure,
 * whether an unknown element, a bad number or a reader error, becomes nullopt and travels up, so
 * one bad leaf rejects the whole list.
 */
#include "Platform/Formats/PropertyList.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

namespace Platform {

namespace {

constexpr int maximumDepth = 64;

// Reads the value whose start element the reader is on, up to and including its end element.
std::optional<QVariant> readValue(QXmlStreamReader& reader, int depth)
{
    // The top value has depth 0, so up to 64 nested levels below it are read and the next level is
    // refused.
    if (depth > maximumDepth) {
        return std::nullopt;
    }
    const QStringView name = reader.name();
    if (name == u"dict") {
        QVariantMap map;
        // readNextStartElement returns false at the dict's end element, which ends the loop with
        // the reader there. A repeated key replaces the earlier value.
        while (reader.readNextStartElement()) {
            if (reader.name() != u"key") {
                return std::nullopt;
            }
            const QString key = reader.readElementText();
            if (!reader.readNextStartElement()) {
                return std::nullopt;
            }
            auto value = readValue(reader, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            map.insert(key, *value);
        }
        return reader.hasError() ? std::nullopt : std::optional<QVariant>(map);
    }
    if (name == u"array") {
        QVariantList list;
        while (reader.readNextStartElement()) {
            auto value = readValue(reader, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            list.append(*value);
        }
        return reader.hasError() ? std::nullopt : std::optional<QVariant>(list);
    }
    if (name == u"true" || name == u"false") {
        const bool value = name == u"true";
        // skipCurrentElement leaves the reader on the end element, as every branch must for the
        // caller's next readNextStartElement.
        reader.skipCurrentElement();
        return QVariant(value);
    }
    const QString text = reader.readElementText();
    if (reader.hasError()) {
        return std::nullopt;
    }
    bool ok = false;
    if (name == u"string") {
        return QVariant(text);
    }
    if (name == u"integer") {
        const qint64 value = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"real") {
        const double value = text.trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (name == u"data") {
        // simplified turns each run of whitespace into one space and the spaces are then removed,
        // so base64 split over lines still decodes.
        auto decoded = QByteArray::fromBase64Encoding(text.simplified().remove(QLatin1Char(' ')).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QVariant>(QVariant(*decoded)) : std::nullopt;
    }
    if (name == u"date") {
        const QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        return value.isValid() ? std::optional<QVariant>(QVariant(value.toUTC())) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<QVariant> readXmlPropertyList(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"plist" || !reader.readNextStartElement()) {
        return std::nullopt;
    }
    std::optional<QVariant> value = readValue(reader, 0);
    // Exactly one value, then the end of the plist element and of the document.
    if (!value || reader.readNextStartElement() || reader.hasError()) {
        return std::nullopt;
    }
    // Reading on to the end catches anything malformed after </plist>.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return reader.hasError() ? std::nullopt : value;
}

} // namespace Platform
