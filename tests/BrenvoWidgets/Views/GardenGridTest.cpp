/*
 * Tests GardenGrid's layout helpers. paddedCounts lays up to dayCount daily counts on a grid of 16
 * columns by rows, oldest first and column by column, padding a short history with leading zeros.
 * maxCount and heatLevel turn a count into a level from 0 to 4 relative to the busiest day, and
 * cellSide picks the cell size that fits a space with the gaps.
 */
#include "BrenvoWidgets/Views/GardenGrid.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace BrenvoWidgets {
namespace {

using namespace GardenGrid;

// The size 16 by 7 cells of `side` take with their gaps.
QSizeF gridSize(double side)
{
    // The added widths fit 15 gaps of 3 between 16 columns, 45 in all, and 6 gaps of 3 between 7
    // rows, 18 in all.
    return {16 * side + 45, 7 * side + 18};
}

// count consecutive values, beginning at first.
std::vector<qint64> sequence(int count, qint64 first = 1)
{
    std::vector<qint64> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), first);
    return values;
}

TEST(GardenGrid, PadsShortHistoriesWithLeadingZerosAndKeepsTheNewestLast)
{
    // Five values after 107 zeros: 1 to 5 fill the last five cells.
    const Counts padded = paddedCounts(sequence(5));
    for (int i = 0; i < 107; ++i) {
        ASSERT_EQ(padded[static_cast<std::size_t>(i)], 0) << i;
    }
    // Five values fill rows 2 to 6 of the rightmost column, the newest at its bottom.
    for (int row = 2; row < rows; ++row) {
        // Row 2 holds 1 and row 6 holds 5, so cellIndex(15, row) for row 2 to 6 is the last five
        // cells.
        EXPECT_EQ(padded[static_cast<std::size_t>(cellIndex(15, row))], row - 1);
    }
    EXPECT_EQ(maxCount(padded), 5);
}

TEST(GardenGrid, PlacesAFullHistoryColumnByColumn)
{
    const Counts padded = paddedCounts(sequence(dayCount, 0));
    for (int i = 0; i < dayCount; ++i) {
        // Day i sits in column i / rows and row i % rows; day 10, for example, in column 1, row 3.
        EXPECT_EQ(padded[static_cast<std::size_t>(cellIndex(i / rows, i % rows))], i);
    }
}

TEST(GardenGrid, DrawsOnlyTheNewestDaysOfALongerHistory)
{
    const std::vector<qint64> longer = sequence(200);
    // Only the last dayCount values are drawn, so of 1 to 200 the grid starts at 89 and ends at
    // 200.
    EXPECT_EQ(paddedCounts(longer), paddedCounts(std::span(longer).subspan(200 - dayCount)));
    EXPECT_EQ(paddedCounts(longer).front(), 89);
    EXPECT_EQ(paddedCounts(longer).back(), 200);
}

TEST(GardenGrid, MaxCountIsAtLeastOne)
{
    // maxCount does not go below 1, even when every count is zero or negative.
    EXPECT_EQ(maxCount(paddedCounts({})), 1);
    const std::vector<qint64> negative{-7, 0, -1};
    EXPECT_EQ(maxCount(paddedCounts(negative)), 1);
    const std::vector<qint64> withEight{3, 8, 0, 2};
    EXPECT_EQ(maxCount(paddedCounts(withEight)), 8);
}

TEST(GardenGrid, HeatLevelIsRelativeToTheBusiestDay)
{
    struct Row
    {
        qint64 maxCount;
        std::vector<int> levels; // level of count 0, 1, 2, ..., maxCount
    };
    // These rows match level = ceiling(4 × count / max) for positive counts: with max 10, count 3
    // gives 1.2, so level 2, and count 8 gives 3.2, so level 4.
    const Row rows[] = {
        {1, {0, 4}},
        {3, {0, 2, 3, 4}},
        {8, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {10, {0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4}},
    };
    for (const Row& row : rows) {
        for (std::size_t count = 0; count < row.levels.size(); ++count) {
            EXPECT_EQ(heatLevel(static_cast<qint64>(count), row.maxCount), row.levels[count])
                << "count " << count << " of " << row.maxCount;
        }
    }
    EXPECT_EQ(heatLevel(-3, 8), 0);
    EXPECT_EQ(heatLevel(1, 1'000'000), 1);
    // At 2^62, 4 × count exceeds qint64, yet count equal to max must still give level 4.
    EXPECT_EQ(heatLevel(qint64{1} << 62, qint64{1} << 62), 4);
}

TEST(GardenGrid, CellSideTakesTheTighterDirection)
{
    struct Row
    {
        QSizeF space;
        double side;
        QSizeF grid;
    };
    // Rows match min((width − 45) / 16, (height − 18) / 7): 300×100 gives min(15.9375, 82/7), so
    // height decides, and 205×200 gives min(10, 26), so width decides.
    const Row rows[] = {
        {{300, 100}, 82.0 / 7, {16 * 82.0 / 7 + 45, 100}},
        {{205, 200}, 10, {205, 88}},
        {{45, 18}, 0, {45, 18}},
        {{40, 100}, -0.3125, {40, 15.8125}},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(cellSide(row.space), row.side) << row.space.width() << "x" << row.space.height();
        EXPECT_DOUBLE_EQ(gridSize(cellSide(row.space)).width(), row.grid.width());
        EXPECT_DOUBLE_EQ(gridSize(cellSide(row.space)).height(), row.grid.height());
    }
    EXPECT_NEAR(cellSide({300, 100}), 11.714, 0.001);
    EXPECT_NEAR(gridSize(cellSide({300, 100})).width(), 232.4, 0.05);
}

} // namespace
} // namespace BrenvoWidgets
