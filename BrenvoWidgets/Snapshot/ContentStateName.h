#pragma once

#include "BrenvoWidgets/Snapshot/ContentState.h"

#include <QString>

namespace BrenvoWidgets {

// The state's name as reports and status bars give it: "current", "stale", "expired" or
// "unavailable".
QString contentStateName(ContentState::Case state);

} // namespace BrenvoWidgets
