/*
 * Lays a view or a whole widget out left to right in a chosen appearance, using a fixed text
 * measurer, and wraps the resulting JSON tree for queries. Every lookup goes through all(), which
 * walks the tree depth first from the root. withText, withSymbol, ofType and texts each filter on
 * a single JSON key, and frame turns a node's x, y, width and height into a rectangle.
 */
#pragma once

#include "Platform/ViewKit/ViewLayout.h"
#include "Platform/ViewKit/ViewTreeJson.h"
#include "Platform/WidgetHost/WidgetLayout.h"
#include "tests/Support/FixedTextMeasurer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <functional>
#include <vector>

namespace Testing {

// Lays views out with fixed text metrics and reads the JSON tree the render command writes.
class WidgetTree
{
public:
    explicit WidgetTree(QJsonObject root) : m_root(std::move(root)) {}

    static WidgetTree of(const Platform::View& view, QSizeF size,
                         Platform::Appearance appearance = Platform::Appearance::light)
    {
        // Created on the first call and reused afterwards, so every layout in a run measures text
        // identically. ofWidget keeps its own instance.
        static const FixedTextMeasurer measurer;
        return WidgetTree(Platform::treeJson(Platform::layoutView(
            view, {size, appearance, Platform::LayoutDirection::leftToRight, &measurer})));
    }

    static WidgetTree ofWidget(const Platform::WidgetContent& content, Platform::WidgetFamily family,
                               Platform::Appearance appearance = Platform::Appearance::light)
    {
        static const FixedTextMeasurer measurer;
        return WidgetTree(Platform::treeJson(Platform::layoutWidget(
            content, family, {{}, appearance, Platform::LayoutDirection::leftToRight, &measurer})));
    }

    const QJsonObject& root() const { return m_root; }

    // Every node, depth first, parents before children.
    std::vector<QJsonObject> all(const std::function<bool(const QJsonObject&)>& matches) const
    {
        std::vector<QJsonObject> found;
        collect(m_root, matches, found);
        return found;
    }

    std::vector<QJsonObject> ofType(const QString& type) const
    {
        return all([&](const QJsonObject& node) { return node[QStringLiteral("type")].toString() == type; });
    }

    // The first node of `type` (text, label) showing `text`, or an empty object.
    QJsonObject withText(const QString& text) const
    {
        const auto found =
            all([&](const QJsonObject& node) { return node[QStringLiteral("text")].toString() == text; });
        // A miss gives an empty object, whose keys then read as empty strings and whose frame
        // reads as zeros.
        return found.empty() ? QJsonObject() : found.front();
    }

    QJsonObject withSymbol(const QString& symbol) const
    {
        const auto found =
            all([&](const QJsonObject& node) { return node[QStringLiteral("symbol")].toString() == symbol; });
        return found.empty() ? QJsonObject() : found.front();
    }

    // Every text a node shows, in tree order.
    QStringList texts() const
    {
        QStringList shown;
        for (const QJsonObject& node :
             all([](const QJsonObject& node) { return node.contains(QStringLiteral("text")); })) {
            shown.append(node[QStringLiteral("text")].toString());
        }
        return shown;
    }

    static QRectF frame(const QJsonObject& node)
    {
        // Missing keys read as 0, so a node without a frame gives an empty rectangle at the
        // origin.
        const QJsonObject frame = node[QStringLiteral("frame")].toObject();
        return {frame[QStringLiteral("x")].toDouble(), frame[QStringLiteral("y")].toDouble(),
                frame[QStringLiteral("width")].toDouble(), frame[QStringLiteral("height")].toDouble()};
    }

private:
    static void collect(const QJsonObject& node, const std::function<bool(const QJsonObject&)>& matches,
                        std::vector<QJsonObject>& found)
    {
        if (matches(node)) {
            found.push_back(node);
        }
        // A node without a children array yields an empty array, which ends the recursion there.
        for (const QJsonValue child : node[QStringLiteral("children")].toArray()) {
            collect(child.toObject(), matches, found);
        }
    }

    QJsonObject m_root;
};

} // namespace Testing
