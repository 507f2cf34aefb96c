/*
 * Builds the today link from only a scheme and a host, anew on each call.
 */
#include "BrenvoWidgets/Views/TodayLink.h"

namespace BrenvoWidgets {

QUrl todayLink()
{
    QUrl link;
    link.setScheme(QStringLiteral("orvantelapp"));
    link.setHost(QStringLiteral("today"));
    return link;
}

} // namespace BrenvoWidgets
