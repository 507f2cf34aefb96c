/*
 * Gives the window the theme's "brenvo" icon, or the copy held in the program's resources.
 */
#include "BrenvoWidgets/Window/WindowIcon.h"

namespace BrenvoWidgets {

QIcon brenvoWindowIcon()
{
    return QIcon::fromTheme(QStringLiteral("brenvo"),
                            QIcon(QStringLiteral(":/BrenvoWidgets/Window/brenvo.svg")));
}

} // namespace BrenvoWidgets
