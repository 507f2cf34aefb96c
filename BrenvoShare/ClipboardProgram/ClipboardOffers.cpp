#include "BrenvoShare/ClipboardProgram/ClipboardOffers.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace BrenvoShare {

namespace {

// Asked for even when the formats do not list it: Qt on X11 lists text/x-moz-url only as the
// text/uri-list and text/plain it makes of it, without the title.
void offerAsWritten(QList<Platform::ClipboardOffer>& offers, const QMimeData& data, const QString& offered,
                    const QString& taken)
{
    QByteArray bytes = data.data(offered);
    if (!bytes.isEmpty() || data.hasFormat(offered)) {
        offers.append({taken, std::move(bytes)});
    }
}

QString plainTextOfHtml(const QString& html)
{
    // An image has no text; Qt stands it in with the object replacement character.
    return QTextDocumentFragment::fromHtml(html).toPlainText().remove(QChar::ObjectReplacementCharacter);
}

} // namespace

QList<Platform::ClipboardOffer> clipboardOffers(const QMimeData& data)
{
    const QString uriList = QStringLiteral("text/uri-list");
    const QString mozUrl = QStringLiteral("text/x-moz-url");
    const QString rtf = QStringLiteral("text/rtf");
    QList<Platform::ClipboardOffer> offers;
    offerAsWritten(offers, data, uriList, uriList);
    offerAsWritten(offers, data, mozUrl, mozUrl);
    offerAsWritten(offers, data, rtf, rtf);
    if (!data.hasFormat(rtf)) {
        offerAsWritten(offers, data, QStringLiteral("application/rtf"), rtf);
    }
    if (data.hasText()) {
        offers.append({QStringLiteral("text/plain"), data.text().toUtf8()});
    } else if (data.hasHtml()) {
        offers.append({QStringLiteral("text/plain"), plainTextOfHtml(data.html()).toUtf8()});
    }
    return offers;
}

} // namespace BrenvoShare
