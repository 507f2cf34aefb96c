#pragma once

#include <QUrl>

namespace BrenvoWidgets {

// The link a click anywhere on either widget opens: orvantelapp://today, with no user, port,
// path, query or fragment. The Brenvo application handles it.
QUrl todayLink();

} // namespace BrenvoWidgets
