#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "Platform/Base/Date.h"
#include "Platform/ViewKit/View.h"

#include <QList>

namespace BrenvoWidgets {

// The medium garden widget: a header with the flame and streak on the leading
// side and the due count on the trailing side, over a grid of the last 112 days
// coloured by their review counts; a stale snapshot adds the age line, an
// expired or missing one shows a message instead. A click anywhere opens the
// today link.
struct GardenWidgetView
{
    BrenvoEntry entry;

    // Freshness is judged at the entry's date; the age line and the spoken
    // summary measure the age at `now`, the moment the view is built.
    Platform::View body(Platform::Date now = Platform::Date::now()) const;
};

// The grid alone: 16 columns of 7 square cells that take all the space offered
// and sit centred in it (see GardenGrid for the arithmetic). Draws nothing when
// the space is too small for cells.
Platform::View heatGrid(const QList<qint64>& heatCounts);

} // namespace BrenvoWidgets
