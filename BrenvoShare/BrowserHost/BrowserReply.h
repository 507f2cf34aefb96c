#pragma once

#include "Platform/Base/EnumNames.h"

#include <QByteArray>
#include <QString>

namespace BrenvoShare {

// What the host tells the extension about a share: the panel is shown, then the share was added or
// cancelled; or it failed before any panel could show it.
enum class BrowserReplyStatus { shown, added, cancelled, failed };

inline constexpr auto browserReplyStatusNames = Platform::enumNames<BrowserReplyStatus>({
    {BrowserReplyStatus::shown, "shown"},
    {BrowserReplyStatus::added, "added"},
    {BrowserReplyStatus::cancelled, "cancelled"},
    {BrowserReplyStatus::failed, "failed"},
});

// One reply as compact JSON: {"status": NAME}, and for a failure also "message" (the sentence for
// the user) and, when there is one, "detail" (what was wrong with the message, in English). Pure.
QByteArray browserReply(BrowserReplyStatus status, const QString& message = {}, const QString& detail = {});

} // namespace BrenvoShare
