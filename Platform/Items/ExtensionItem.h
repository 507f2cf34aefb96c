#pragma once

#include "Platform/Items/ItemProvider.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace Platform {

// One item of a share action: the text that came with it and its attachments in order.
struct ExtensionItem
{
    // The plain characters of the item's content text, when it has one.
    std::optional<QString> contentText;
    QList<std::shared_ptr<const ItemProvider>> attachments;
};

} // namespace Platform
