#include "BrenvoWidgets/Views/WidgetPalette.h"

#include "BrenvoWidgets/Views/TodayLink.h"
#include "tests/Support/ColorInAppearance.h"
#include "tests/Support/ContrastRatio.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using Platform::Appearance;
using Platform::Color;

constexpr Appearance appearances[] = {Appearance::light, Appearance::dark};

double contrastOnTheWidget(const Color& color, Appearance appearance)
{
    return Testing::contrastRatio(Testing::colorIn(color, appearance),
                                  Testing::colorIn(WidgetPalette::widgetBackground(), appearance));
}

// Primary text and the accents meet WCAG AA for text (4.5:1). The secondary grey and the muted
// age line fall short of it in the light appearance (4.2 and 2.2): their floors keep them from
// fading further.
TEST(WidgetPalette, TextStandsOutFromTheWidgetBackground)
{
    const struct
    {
        const char* name;
        const Color& color;
        double floor;
    } rows[] = {
        {"primaryText", WidgetPalette::primaryText(), 4.5},
        {"accent", WidgetPalette::accent(), 4.5},
        {"dueAccent", WidgetPalette::dueAccent(), 4.5},
        {"secondaryText", WidgetPalette::secondaryText(), 4.0},
        {"muted", WidgetPalette::muted(), 2.0},
    };
    for (const Appearance appearance : appearances) {
        for (const auto& row : rows) {
            EXPECT_GE(contrastOnTheWidget(row.color, appearance), row.floor)
                << row.name << (appearance == Appearance::dark ? " dark" : " light");
        }
    }
}

// Primary text stands out most and the muted grey least, in both appearances.
TEST(WidgetPalette, TextGreysKeepTheirOrderOfEmphasis)
{
    for (const Appearance appearance : appearances) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        EXPECT_GT(contrastOnTheWidget(WidgetPalette::primaryText(), appearance),
                  contrastOnTheWidget(WidgetPalette::secondaryText(), appearance));
        EXPECT_GT(contrastOnTheWidget(WidgetPalette::secondaryText(), appearance),
                  contrastOnTheWidget(WidgetPalette::muted(), appearance));
    }
}

// Each level stands further from the background than the one below it, and is told apart from
// it (and level 0, a day without reviews, from the bare background) by at least 1.1:1. Levels 1
// to 4 are the accent's hue.
TEST(WidgetPalette, GardenLevelsAreOrderedAndDistinguishable)
{
    const auto& levels = WidgetPalette::heatLevels();
    constexpr double distinguishable = 1.1;
    for (const Appearance appearance : appearances) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        const QColor background = Testing::colorIn(WidgetPalette::widgetBackground(), appearance);
        QColor below = background;
        double belowContrast = 1;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const QColor drawn = Testing::drawnOver(Testing::colorIn(levels[level], appearance), background);
            const double contrast = Testing::contrastRatio(drawn, background);
            EXPECT_GT(contrast, belowContrast) << "level " << level;
            EXPECT_GE(Testing::contrastRatio(drawn, below), distinguishable) << "level " << level;
            if (level > 0) {
                EXPECT_EQ(levels[level].rgb(appearance), WidgetPalette::accent().rgb(appearance)) << level;
            }
            below = drawn;
            belowContrast = contrast;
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

// The desktop hosts open the link themselves when their picture is clicked: each names, as it is
// written, the link the widgets carry.
TEST(TodayLink, IsTheLinkEveryDesktopHostOpens)
{
    const QString link = todayLink().toString();
    for (const char* host : {"hosts/plasma/com.orvantel.brenvo.widgets/contents/ui/main.qml",
                             "hosts/gnome-shell/brenvo@orvantel.com/extension.js"}) {
        QFile file(QStringLiteral(BRENVO_SOURCE_DIR "/") + QString::fromLatin1(host));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << host;
        const QString source = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(source.contains(u'"' + link + u'"') || source.contains(u'\'' + link + u'\''))
            << host << " does not open " << link.toStdString();
    }
}

// What xdg-open can hand to the application: an absolute link that reads back as itself under
// strict parsing, whose scheme (a letter, then letters, digits, "+", "-" or ".") is in the lower
// case that x-scheme-handler types are registered in.
TEST(TodayLink, IsALinkTheDesktopCanHandOn)
{
    const QUrl link = todayLink();
    ASSERT_TRUE(link.isValid());
    EXPECT_EQ(QUrl(link.toString(), QUrl::StrictMode), link);
    EXPECT_FALSE(link.isRelative());
    EXPECT_FALSE(link.isLocalFile());
    const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    EXPECT_TRUE(scheme.match(link.scheme()).hasMatch()) << link.scheme().toStdString();
}

} // namespace
} // namespace BrenvoWidgets
