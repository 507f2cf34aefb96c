#include "Platform/WidgetKit/WidgetFamily.h"

namespace Platform::WidgetFamilies {

QSizeF size(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::systemSmall:
        return systemSmallSize;
    case WidgetFamily::systemMedium:
        return systemMediumSize;
    }
    return systemSmallSize;
}

QSizeF contentSize(WidgetFamily family)
{
    return size(family) - QSizeF(2 * contentMargin, 2 * contentMargin);
}

QString name(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::systemSmall:
        return QStringLiteral("systemSmall");
    case WidgetFamily::systemMedium:
        return QStringLiteral("systemMedium");
    }
    return {};
}

std::optional<WidgetFamily> fromName(const QString& text)
{
    for (WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium}) {
        if (name(family) == text) {
            return family;
        }
    }
    return std::nullopt;
}

} // namespace Platform::WidgetFamilies
