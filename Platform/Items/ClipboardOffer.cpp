/*
 * Serializes clipboard offers with QDataStream as a 32-bit count followed by each MIME type and
 * its bytes. Decoding reads them back and rejects a negative count, a stream error or leftover
 * bytes.
 */
#include "Platform/Items/ClipboardOffer.h"

#include <QDataStream>
#include <QIODevice>

namespace Platform {

namespace {

// The stream version is fixed, so the encoder and the decoder both use this format.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_0;

} // namespace

QByteArray encodeClipboardOffers(const QList<ClipboardOffer>& offers)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << qint32(offers.size());
    for (const ClipboardOffer& offer : offers) {
        stream << offer.mimeType << offer.data;
    }
    return bytes;
}

std::optional<QList<ClipboardOffer>> decodeClipboardOffers(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(streamVersion);
    qint32 count = 0;
    stream >> count;
    if (count < 0) {
        return std::nullopt;
    }
    QList<ClipboardOffer> offers;
    // The loop stops once the stream fails, so a large count with short input ends early; the
    // check below then rejects it.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        ClipboardOffer offer;
        stream >> offer.mimeType >> offer.data;
        offers.append(std::move(offer));
    }
    // Bytes left after the last offer make the whole input invalid.
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) {
        return std::nullopt;
    }
    return offers;
}

} // namespace Platform
