#include "BrenvoWidgets/Snapshot/RelativeAgeText.h"

#include "Platform/Foundation/RelativeDateFormatter.h"

namespace BrenvoWidgets {

QString relativeAgeText(Platform::Date date, Platform::Date now)
{
    return Platform::RelativeDateFormatter().string(date, now);
}

} // namespace BrenvoWidgets
