/*
 * Turns a laid-out node tree into JSON by recursing through treeJson, one object per node. The
 * helpers in the anonymous namespace format colours, frames and fonts the same way for every node.
 * "type", "frame" and "children" are always written. The other keys are added only when the node's
 * kind or its optional fields make them apply.
 */
#include "Platform/ViewKit/ViewTreeJson.h"

#include <QJsonArray>

namespace Platform {

namespace {

QString hexColor(QRgb rgb)
{
    // Masking with 0xFFFFFF drops the alpha byte, which is reported as opacity instead. The rest
    // is zero-padded to six hex digits and uppercased, so rgb 0x80FF0A0B becomes "#FF0A0B".
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QJsonObject frameJson(const QRectF& frame)
{
    return QJsonObject{{QStringLiteral("x"), frame.x()},
                       {QStringLiteral("y"), frame.y()},
                       {QStringLiteral("width"), frame.width()},
                       {QStringLiteral("height"), frame.height()}};
}

QJsonObject fontJson(const Font& font)
{
    return QJsonObject{{QStringLiteral("size"), font.size},
                       {QStringLiteral("weight"), fontWeightNames.name(font.weight)},
                       {QStringLiteral("monospacedDigits"), font.monospacedDigits}};
}

} // namespace

QJsonObject treeJson(const LaidOutNode& node)
{
    QJsonObject json{{QStringLiteral("type"), viewKindNames.name(node.kind)},
                     {QStringLiteral("frame"), frameJson(node.frame)}};
    // Only text-bearing kinds write these keys, so other kinds never carry an empty "text".
    if (node.kind == ViewKind::text || node.kind == ViewKind::label) {
        json.insert(QStringLiteral("text"), node.text);
        json.insert(QStringLiteral("scaleFactor"), node.scaleFactor);
    }
    if (node.font) {
        json.insert(QStringLiteral("font"), fontJson(*node.font));
    }
    if (!node.symbol.isEmpty()) {
        json.insert(QStringLiteral("symbol"), node.symbol);
        // "mirrored" is written only alongside a symbol and only when true; a missing key means
        // not mirrored.
        if (node.symbolMirrored) {
            json.insert(QStringLiteral("mirrored"), true);
        }
    }
    if (node.kind == ViewKind::roundedRectangle) {
        json.insert(QStringLiteral("cornerRadius"), node.cornerRadius);
        json.insert(QStringLiteral("cornerStyle"), roundedCornerStyleNames.name(node.cornerStyle));
    }
    if (node.color) {
        json.insert(QStringLiteral("color"), hexColor(node.color->rgb));
        json.insert(QStringLiteral("opacity"), node.color->opacity);
    }
    if (node.background) {
        json.insert(QStringLiteral("background"),
                    QJsonObject{{QStringLiteral("color"), hexColor(node.background->rgb)},
                                {QStringLiteral("opacity"), node.background->opacity}});
    }
    if (node.accessibilityChildren) {
        json.insert(QStringLiteral("accessibilityElement"),
                    accessibilityChildBehaviorNames.name(*node.accessibilityChildren));
    }
    if (node.accessibilityLabel) {
        json.insert(QStringLiteral("accessibilityLabel"), *node.accessibilityLabel);
    }
    if (node.accessibilityHidden) {
        json.insert(QStringLiteral("accessibilityHidden"), true);
    }
    if (!node.link.isEmpty()) {
        json.insert(QStringLiteral("link"), node.link.toString());
    }
    // Children keep the node's own order. The array is inserted even when empty, so every object
    // has "children".
    QJsonArray children;
    for (const LaidOutNode& child : node.children) {
        children.append(treeJson(child));
    }
    json.insert(QStringLiteral("children"), children);
    return json;
}

} // namespace Platform
