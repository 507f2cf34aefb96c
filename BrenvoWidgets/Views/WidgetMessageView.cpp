/*
 * Defines the two stock messages and draws them. Each factory pairs a symbol name with an
 * untranslated key. body translates only the key, through localizedString, at draw time. It
 * repeats the layout of widgetMessageBody, so the two need changing together to keep one look.
 */
#include "BrenvoWidgets/Views/WidgetMessageView.h"

#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "Platform/Foundation/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

WidgetMessageView WidgetMessageView::expiredMessage()
{
    // The action is kept as a key rather than translated text, so operator== compares messages
    // whatever the language, and body looks up the translation when it draws.
    return {QStringLiteral("arrow.clockwise"), QStringLiteral("Try again")};
}

WidgetMessageView WidgetMessageView::unavailableMessage()
{
    return {QStringLiteral("arrow.up.forward.app"), QStringLiteral("Get started")};
}

View WidgetMessageView::body() const
{
    // The spacer pushes the icon to the top and the two lines to the bottom; no
    // line limit, so a long translation wraps.
    return VStack(HorizontalAlignment::leading, 7,
                  {
                      Image(icon)
                          .font(Font::system(22, FontWeight::semibold))
                          .foregroundStyle(WidgetPalette::accent()),
                      Spacer(),
                      Text(localizedString(QStringLiteral("Brenvo")))
                          .font(Font::system(17, FontWeight::semibold))
                          .foregroundStyle(WidgetPalette::primaryText()),
                      Text(localizedString(action))
                          .font(Font::system(12, FontWeight::medium))
                          .foregroundStyle(WidgetPalette::secondaryText()),
                  })
        .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading});
}

} // namespace BrenvoWidgets
