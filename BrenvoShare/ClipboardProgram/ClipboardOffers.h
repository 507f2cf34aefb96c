#pragma once

#include "Platform/Items/ClipboardOffer.h"

#include <QList>

class QMimeData;

namespace BrenvoShare {

// The offers of a copy that brenvo-share takes (see Platform::extensionItemForClipboard):
// text/uri-list, text/x-moz-url and text/rtf (also when offered as application/rtf) as written,
// and text/plain in UTF-8 whatever character set it was offered in. A copy that offers HTML
// without plain text offers its plain text, as a program that pastes it as text would show it.
QList<Platform::ClipboardOffer> clipboardOffers(const QMimeData& data);

} // namespace BrenvoShare
