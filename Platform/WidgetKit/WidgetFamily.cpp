/*
 * Gives each family's size in points, and the size left inside the margins.
 */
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
    // For systemMedium, 364 x 170 less 32 each way gives 332 x 138.
    return size(family) - QSizeF(2 * contentMargin, 2 * contentMargin);
}

} // namespace Platform::WidgetFamilies
