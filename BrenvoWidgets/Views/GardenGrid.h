#pragma once

#include <QSizeF>
#include <QtGlobal>
#include <array>
#include <span>

namespace BrenvoWidgets {

// The arithmetic of the review garden: 16 columns of 7 days, oldest day at the top of the
// leftmost column, newest at the bottom of the rightmost. Pure functions, no view involved.
namespace GardenGrid {

inline constexpr int columns = 16;
inline constexpr int rows = 7;
inline constexpr int dayCount = columns * rows;
inline constexpr double gap = 3;
inline constexpr double reservedGapWidth = (columns - 1) * gap;
inline constexpr double reservedGapHeight = (rows - 1) * gap;
inline constexpr double cornerRadiusRatio = 0.28;
inline constexpr int highestLevel = 4;

using Counts = std::array<qint64, dayCount>;

// The 112 day counts the grid draws, oldest first: zeros for the days before the history, then
// the newest 112 values of heatCounts. Values are taken as they are (negative ones included).
Counts paddedCounts(std::span<const qint64> heatCounts);

// The largest padded count, or 1 when that is smaller; so never below 1.
qint64 maxCount(const Counts& padded);

// The heat level 0 to 4 of a day: 0 below one review, else the ceiling of 4 x count / maxCount
// (computed in double precision in that order) limited to 1..4. maxCount must be at least 1.
int heatLevel(qint64 count, qint64 maxCount);

// Index into paddedCounts of the cell in column 0..15 (from the left) and row 0..6 (from the top).
constexpr int cellIndex(int column, int row)
{
    return rows * column + row;
}

// The side of every cell for a grid given `space`; negative when the space is below 45 x 18.
double cellSide(QSizeF space);

} // namespace GardenGrid

} // namespace BrenvoWidgets
