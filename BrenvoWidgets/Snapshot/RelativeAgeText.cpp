/*
 * Formats how long ago a date was, using a newly built Platform::RelativeDateFormatter on each
 * call.
 */
#include "BrenvoWidgets/Snapshot/RelativeAgeText.h"

#include "Platform/Localization/RelativeDateFormatter.h"

namespace BrenvoWidgets {

QString relativeAgeText(Platform::Date date, Platform::Date now)
{
    return Platform::RelativeDateFormatter().string(date, now);
}

} // namespace BrenvoWidgets
