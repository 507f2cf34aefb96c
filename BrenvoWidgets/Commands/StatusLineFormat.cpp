#include "BrenvoWidgets/Commands/StatusLineFormat.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace BrenvoWidgets {

namespace {

QString jsonLine(const QJsonObject& object)
{
    // Compact JSON writes a line break inside a string as \n, so the object stays on one line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

QString formattedStatusLine(const StatusLine& line, StatusLineFormat format)
{
    switch (format) {
    case StatusLineFormat::text:
        break;
    case StatusLineFormat::waybar:
        // Waybar reads text and tooltip as Pango markup: an "&" or "<" of a translation must
        // not be taken for markup.
        return jsonLine({{QStringLiteral("text"), line.text.toHtmlEscaped()},
                         {QStringLiteral("tooltip"), line.tooltip.toHtmlEscaped()},
                         {QStringLiteral("class"), line.state},
                         {QStringLiteral("alt"), line.state}});
    case StatusLineFormat::i3blocks:
        return jsonLine(
            {{QStringLiteral("full_text"), line.text}, {QStringLiteral("short_text"), line.shortText}});
    }
    return oneLine(line.text);
}

} // namespace BrenvoWidgets
