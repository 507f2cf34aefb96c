#pragma once

#include <QIcon>

namespace BrenvoWidgets {

// The "brenvo" icon of the user's icon theme where one is installed, else the program's own copy
// of the icon that is installed with it, so the window has it in the build tree too.
QIcon brenvoWindowIcon();

} // namespace BrenvoWidgets
