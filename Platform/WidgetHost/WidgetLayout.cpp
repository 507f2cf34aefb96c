#include "Platform/WidgetHost/WidgetLayout.h"

#include <QStringList>

namespace Platform {

namespace {

void collectSpokenTexts(const LaidOutNode& node, QStringList& texts)
{
    if (node.accessibilityHidden) {
        return;
    }
    if (node.accessibilityLabel) {
        texts.append(*node.accessibilityLabel);
    } else if ((node.kind == ViewKind::text || node.kind == ViewKind::label) && !node.text.isEmpty()) {
        texts.append(node.text);
    }
    // An element that ignores its children speaks for them; its label alone is
    // read.
    if (node.accessibilityChildren == AccessibilityChildBehavior::ignore) {
        return;
    }
    for (const LaidOutNode& child : node.children) {
        collectSpokenTexts(child, texts);
    }
}

QUrl firstLink(const LaidOutNode& node)
{
    if (!node.link.isEmpty()) {
        return node.link;
    }
    for (const LaidOutNode& child : node.children) {
        if (QUrl link = firstLink(child); !link.isEmpty()) {
            return link;
        }
    }
    return {};
}

} // namespace

LaidOutNode layoutWidget(const WidgetContent& content, WidgetFamily family, LayoutRequest request)
{
    View widget = content.view.padding(WidgetFamilies::contentMargin)
                      .frame({.maxWidth = infinity, .maxHeight = infinity});
    if (content.containerBackground) {
        widget = widget.background(*content.containerBackground);
    }
    request.size = WidgetFamilies::size(family);
    LaidOutNode root = layoutView(widget, request);
    // A widget's link covers the whole widget, margins included; links further in
    // still win where they are.
    root.link = firstLink(root);
    return root;
}

QString accessibilityDescription(const LaidOutNode& root)
{
    QStringList texts;
    collectSpokenTexts(root, texts);
    return texts.join(QStringLiteral(", "));
}

} // namespace Platform
