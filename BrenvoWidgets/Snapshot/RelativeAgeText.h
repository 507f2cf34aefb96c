#pragma once

#include "Platform/Base/Date.h"

#include <QString>

namespace BrenvoWidgets {

// How long ago `date` was, as the user's locale says it in words ("7 hours
// ago", "yesterday"), measured against `now`, which callers take from the clock
// when they build their view (not the entry's date).
QString relativeAgeText(Platform::Date date, Platform::Date now);

} // namespace BrenvoWidgets
