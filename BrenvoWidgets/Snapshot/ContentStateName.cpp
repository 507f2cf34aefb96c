/*
 * Gives each ContentState case its display name; unavailable breaks out to the final return, so
 * any value outside the four cases also reads as unavailable.
 */
#include "BrenvoWidgets/Snapshot/ContentStateName.h"

namespace BrenvoWidgets {

QString contentStateName(ContentState::Case state)
{
    switch (state) {
    case ContentState::Case::current:
        return QStringLiteral("current");
    case ContentState::Case::stale:
        return QStringLiteral("stale");
    case ContentState::Case::expired:
        return QStringLiteral("expired");
    case ContentState::Case::unavailable:
        break;
    }
    return QStringLiteral("unavailable");
}

} // namespace BrenvoWidgets
