#pragma once

#include <QList>
#include <QtGlobal>

namespace BrenvoWidgets {

// The daily review counts of the placeholder and gallery sample: 112 values from 0 to 8 that
// grow denser toward the newest day. Built on the first call, safely when several threads make
// it at once, and shared read-only afterwards.
const QList<qint64>& sampleHeatCounts();

} // namespace BrenvoWidgets
