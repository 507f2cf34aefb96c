#include "Platform/ViewKit/LaidOutNode.h"

namespace Platform {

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
