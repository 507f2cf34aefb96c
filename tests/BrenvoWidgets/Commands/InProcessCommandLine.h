#pragma once

#include "BrenvoWidgets/Snapshot/WidgetSnapshot.h"
#include "Platform/Base/Date.h"
#include "tests/Support/ProgramRun.h"

#include <QStringList>
#include <optional>

namespace BrenvoWidgets {

// 2024-05-01T10:00:00Z, the moment at which the clock of runInProcess stands still.
inline const Platform::Date fixedNow = Platform::Date::fromUnixSeconds(1'714'557'600);

// Runs brenvo-widgets' command line in this process over a store holding snapshot, the clock at
// fixedNow, and a reload an hour after each entry.
::Testing::ProgramRun runInProcess(const QStringList& arguments,
                                   const std::optional<WidgetSnapshot>& snapshot = std::nullopt);

} // namespace BrenvoWidgets
