#include "BrenvoWidgets/Views/WidgetPalette.h"

#include "BrenvoWidgets/Views/TodayLink.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using Platform::Appearance;
using Platform::Color;

TEST(WidgetPalette, ResolvesEachColourInBothAppearances)
{
    struct Row
    {
        const char* name;
        const Color& color;
        QRgb light;
        QRgb dark;
    };
    const Row rows[] = {
        {"accent", WidgetPalette::accent(), 0x0967D8, 0x66A6FF},
        {"muted", WidgetPalette::muted(), 0x98A0A8, 0x69737D},
        {"secondaryText", WidgetPalette::secondaryText(), 0x68717B, 0x929CA6},
        {"primaryText", WidgetPalette::primaryText(), 0x181B1F, 0xEDF0F3},
        {"dueAccent", WidgetPalette::dueAccent(), 0x0754B6, 0x8ABEFF},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.color.resolved(Appearance::light), QColor::fromRgb(row.light)) << row.name;
        EXPECT_EQ(row.color.resolved(Appearance::dark), QColor::fromRgb(row.dark)) << row.name;
        EXPECT_EQ(row.color.alpha(Appearance::dark), 1.0) << row.name;
    }
    // The muted grey has the least contrast: lighter than secondaryText in light, darker in dark.
    EXPECT_GT(WidgetPalette::muted().resolved(Appearance::light).lightness(),
              WidgetPalette::secondaryText().resolved(Appearance::light).lightness());
    EXPECT_LT(WidgetPalette::muted().resolved(Appearance::dark).lightness(),
              WidgetPalette::secondaryText().resolved(Appearance::dark).lightness());
}

TEST(WidgetPalette, HeatLevelsRiseInOpacityOverTheAccentHue)
{
    const auto& levels = WidgetPalette::heatLevels();
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0], Color::primary().opacity(0.06));
    const double opacities[] = {0.22, 0.32, 0.42, 0.54};
    for (std::size_t level = 1; level < levels.size(); ++level) {
        for (Appearance appearance : {Appearance::light, Appearance::dark}) {
            EXPECT_EQ(levels[level].rgb(appearance), WidgetPalette::accent().rgb(appearance)) << level;
            EXPECT_DOUBLE_EQ(levels[level].alpha(appearance), opacities[level - 1]) << level;
        }
    }
}

TEST(WidgetPalette, IsMadeOnceAndSitsOnTheWindowBackground)
{
    EXPECT_EQ(&WidgetPalette::accent(), &WidgetPalette::accent());
    EXPECT_EQ(&WidgetPalette::heatLevels(), &WidgetPalette::heatLevels());
    EXPECT_EQ(WidgetPalette::widgetBackground(), Color::windowBackground());
    EXPECT_NE(WidgetPalette::widgetBackground().rgb(Appearance::light),
              WidgetPalette::widgetBackground().rgb(Appearance::dark));
}

TEST(TodayLink, IsTheSchemeAndHostAlone)
{
    const QUrl link = todayLink();
    EXPECT_EQ(link.toString(), QStringLiteral("orvantelapp://today"));
    EXPECT_EQ(link.scheme(), QStringLiteral("orvantelapp"));
    EXPECT_EQ(link.host(), QStringLiteral("today"));
    EXPECT_TRUE(link.path().isEmpty());
    EXPECT_EQ(link.port(), -1);
    EXPECT_FALSE(link.hasQuery());
    EXPECT_FALSE(link.hasFragment());
}

} // namespace
} // namespace BrenvoWidgets
