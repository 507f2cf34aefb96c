#include "Platform/ViewKit/LaidOutNode.h"

namespace Platform {

QString viewKindName(ViewKind kind)
{
    switch (kind) {
    case ViewKind::empty:
        return QStringLiteral("empty");
    case ViewKind::vstack:
        return QStringLiteral("vstack");
    case ViewKind::hstack:
        return QStringLiteral("hstack");
    case ViewKind::zstack:
        return QStringLiteral("zstack");
    case ViewKind::spacer:
        return QStringLiteral("spacer");
    case ViewKind::text:
        return QStringLiteral("text");
    case ViewKind::label:
        return QStringLiteral("label");
    case ViewKind::image:
        return QStringLiteral("image");
    case ViewKind::roundedRectangle:
        return QStringLiteral("roundedRectangle");
    case ViewKind::geometryReader:
        return QStringLiteral("geometryReader");
    case ViewKind::frame:
    case ViewKind::flexibleFrame:
        return QStringLiteral("frame");
    case ViewKind::padding:
        return QStringLiteral("padding");
    }
    return QStringLiteral("empty");
}

QUrl linkAt(const LaidOutNode& root, QPointF point)
{
    if (!root.frame.contains(point)) {
        return {};
    }
    // Later children are drawn in front, so they are asked first.
    for (auto child = root.children.rbegin(); child != root.children.rend(); ++child) {
        if (QUrl link = linkAt(*child, point); !link.isEmpty()) {
            return link;
        }
    }
    return root.link;
}

} // namespace Platform
