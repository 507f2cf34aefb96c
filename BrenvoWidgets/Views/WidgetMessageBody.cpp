#include "BrenvoWidgets/Views/WidgetMessageBody.h"

#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

View widgetMessageBody(const WidgetMessageView& message)
{
    // The spacer pushes the icon to the top and the two lines to the bottom; no
    // line limit, so a long translation wraps.
    return VStack(HorizontalAlignment::leading, 7,
                  {
                      Image(message.icon)
                          .font(Font::system(22, FontWeight::semibold))
                          .foregroundStyle(WidgetPalette::accent()),
                      Spacer(),
                      Text(localizedString(QStringLiteral("Brenvo")))
                          .font(Font::system(17, FontWeight::semibold))
                          .foregroundStyle(WidgetPalette::primaryText()),
                      Text(localizedString(message.action))
                          .font(Font::system(12, FontWeight::medium))
                          .foregroundStyle(WidgetPalette::secondaryText()),
                  })
        .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading});
}

} // namespace BrenvoWidgets
