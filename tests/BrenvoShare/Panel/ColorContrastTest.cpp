#include "BrenvoShare/Panel/ColorContrast.h"

#include "tests/Support/ContrastRatio.h"
#include "tests/Support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace BrenvoShare {
namespace {

// The measure the tests grade by, against figures published with the guidelines.
TEST(ContrastRatio, MatchesTheGuidelinesFigures)
{
    EXPECT_DOUBLE_EQ(Testing::contrastRatio(Qt::black, Qt::white), 21);
    EXPECT_DOUBLE_EQ(Testing::contrastRatio(QColor(0x76, 0x76, 0x76), QColor(0x76, 0x76, 0x76)), 1);
    // #767676 is the lightest grey that reaches 4.5:1 on white; #777777 is not.
    EXPECT_NEAR(Testing::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(Testing::contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    // Black at alpha 128 over white is drawn as #7F7F7F.
    EXPECT_NEAR(Testing::contrastRatio(QColor(0, 0, 0, 128), Qt::white),
                Testing::contrastRatio(QColor(0x7F, 0x7F, 0x7F), Qt::white), 0.01);
}

struct ContrastRow
{
    std::string name;
    QColor color;
    QColor background;
    double ratio;
};

class WithContrastTest : public ::testing::TestWithParam<ContrastRow>
{};

// The colour reaches the ratio, and no more than it needs: a colour that reached it keeps its
// value (made opaque), one that did not stops just past it.
TEST_P(WithContrastTest, ReachesTheRatioJustFarEnough)
{
    const ContrastRow& row = GetParam();
    const QColor adjusted = withContrast(row.color, row.background, row.ratio);
    const double before = Testing::contrastRatio(row.color, row.background);
    const double after = Testing::contrastRatio(adjusted, row.background);
    EXPECT_EQ(adjusted.alpha(), 255);
    EXPECT_GE(after, row.ratio);
    if (before >= row.ratio) {
        EXPECT_EQ(adjusted.rgb(), Testing::drawnOver(row.color, row.background).rgb());
    } else {
        EXPECT_LT(after, row.ratio + 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WithContrastTest,
    ::testing::Values(ContrastRow{"greyOnWhite", QColor(0x99, 0x99, 0x99), Qt::white, 4.5},
                      ContrastRow{"orangeOnWhite", QColor(0xFF, 0x95, 0x00), Qt::white, 4.5},
                      ContrastRow{"greyOnDark", QColor(0x66, 0x66, 0x66), QColor(0x1E, 0x1E, 0x1E), 4.5},
                      ContrastRow{"translucentOnDark", QColor(0xFF, 0xFF, 0xFF, 60), QColor(0x2B, 0x2B, 0x2B),
                                  4.5},
                      ContrastRow{"alreadyReadable", QColor(0x33, 0x33, 0x33), Qt::white, 4.5},
                      ContrastRow{"translucentButReadable", QColor(0, 0, 0, 200), Qt::white, 4.5}),
    Testing::RowName());

} // namespace
} // namespace BrenvoShare
