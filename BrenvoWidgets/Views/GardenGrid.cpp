/*
 * Right-aligns the heat series into a fixed array, scales each count to a level against the
 * largest count, and sizes square grid cells to fit.
 */
#include "BrenvoWidgets/Views/GardenGrid.h"

#include <algorithm>
#include <cmath>

namespace BrenvoWidgets::GardenGrid {

Counts paddedCounts(std::span<const qint64> heatCounts)
{
    Counts padded{};
    const std::size_t taken = std::min<std::size_t>(heatCounts.size(), dayCount);
    // The newest value always lands in the last cell; a longer history loses its oldest days.
    std::copy(heatCounts.end() - static_cast<std::ptrdiff_t>(taken), heatCounts.end(),
              padded.end() - static_cast<std::ptrdiff_t>(taken));
    return padded;
}

qint64 maxCount(const Counts& padded)
{
    // The result is at least 1, so heatLevel never divides by zero when every day is empty.
    return std::max<qint64>(1, *std::max_element(padded.begin(), padded.end()));
}

int heatLevel(qint64 count, qint64 maxCount)
{
    if (count < 1) {
        return 0;
    }
    // Levels are quarters of the maximum, rounded up. With a maximum of 8, a count of 3 scales to
    // ceil(1.5) = 2, and any positive count reaches at least 1.
    const double scaled = std::ceil(static_cast<double>(count) / static_cast<double>(maxCount) * 4.0);
    return static_cast<int>(std::clamp(scaled, 1.0, static_cast<double>(highestLevel)));
}

double cellSide(QSizeF space)
{
    return std::min((space.width() - reservedGapWidth) * 0.0625, (space.height() - reservedGapHeight) / rows);
}

} // namespace BrenvoWidgets::GardenGrid
