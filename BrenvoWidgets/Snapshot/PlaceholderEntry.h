#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "Platform/Base/Date.h"

#include <functional>

namespace BrenvoWidgets {

// The source of the current time; tests pass a fixed one.
using Clock = std::function<Platform::Date()>;

// The sample entry of placeholders and gallery previews, dated now: version 1, 12 cards due, a
// streak of 6 and the sample heat series, updated at now (read again after the entry's date).
// Reads no store.
BrenvoEntry placeholderEntry(const Clock& now = &Platform::Date::now);

} // namespace BrenvoWidgets
