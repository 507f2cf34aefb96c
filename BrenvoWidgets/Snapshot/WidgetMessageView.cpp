/*
 * Supplies the two fixed message records that widgets show in place of figures, each a symbol name
 * paired with an action key.
 */
#include "BrenvoWidgets/Snapshot/WidgetMessageView.h"

namespace BrenvoWidgets {

WidgetMessageView WidgetMessageView::expiredMessage()
{
    return {QStringLiteral("arrow.clockwise"), QStringLiteral("Try again")};
}

WidgetMessageView WidgetMessageView::unavailableMessage()
{
    return {QStringLiteral("arrow.up.forward.app"), QStringLiteral("Get started")};
}

} // namespace BrenvoWidgets
