/*
 * Tests that BrenvoWidgetBundle declares two static widgets, the garden then the streak, each with
 * its kind, texts and one family, and that lookup by kind is case-sensitive. A second test builds
 * the bundle with injected dependencies that store nothing and fix the clock, then renders each
 * widget's timeline, gallery preview and placeholder through WidgetTree to check background, link
 * and texts.
 */
#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"

#include "tests/BrenvoWidgets/WidgetTree.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;
using Testing::WidgetTree;

TEST(BrenvoWidgetBundle, DeclaresTheGardenThenTheStreakWidget)
{
    // Only the declarations are read here, so no timeline is asked for.
    const WidgetBundle bundle = BrenvoWidgetBundle().body();
    ASSERT_EQ(bundle.widgets().size(), 2);
    const StaticConfiguration& garden = bundle.widgets()[0];
    const StaticConfiguration& streak = bundle.widgets()[1];
    EXPECT_EQ(garden.kind(), QStringLiteral("BrenvoGarden"));
    EXPECT_EQ(garden.displayName(), QStringLiteral("Review garden"));
    EXPECT_EQ(garden.descriptionText(),
              QStringLiteral("Your last 16 weeks of reviews, growing on your desktop."));
    EXPECT_EQ(garden.families(), QList<WidgetFamily>{WidgetFamily::systemMedium});
    EXPECT_EQ(streak.kind(), QStringLiteral("BrenvoStreak"));
    EXPECT_EQ(streak.displayName(), QStringLiteral("Streak & due"));
    EXPECT_EQ(streak.descriptionText(), QStringLiteral("Your flame and how many cards are waiting."));
    EXPECT_EQ(streak.families(), QList<WidgetFamily>{WidgetFamily::systemSmall});
    EXPECT_EQ(bundle.widget(QStringLiteral("BrenvoStreak"))->kind(), QStringLiteral("BrenvoStreak"));
    // Lookup matches the kind exactly, so the lowercased kind finds no widget.
    EXPECT_FALSE(bundle.widget(QStringLiteral("brenvostreak")));
}

TEST(BrenvoWidgetBundle, EveryRequestDrawsOnTheWindowBackground)
{
    const Date now = Date::fromUnixSeconds(1'700'000'000);
    // loadSnapshot returns nothing and now returns one fixed instant, so the drawn content depends
    // only on widget, family and appearance.
    BrenvoProvider::Dependencies nothingStored;
    nothingStored.loadSnapshot = [] { return std::optional<WidgetSnapshot>(); };
    nothingStored.now = [now] { return now; };
    const WidgetBundle bundle = BrenvoWidgetBundle().body(nothingStored);

    for (const StaticConfiguration& widget : bundle.widgets()) {
        SCOPED_TRACE(widget.kind().toStdString());
        // The first test shows each widget declares one family, so this is the one it is drawn in.
        const WidgetFamily family = widget.families().first();
        for (Appearance appearance : {Appearance::light, Appearance::dark}) {
            // With nothing stored, the first timeline entry shows only the title and the
            // get-started text.
            const WidgetTree timeline =
                WidgetTree::ofWidget(widget.timeline({}).entries.first().content, family, appearance);
            // The light and dark backgrounds are two distinct exact colours.
            EXPECT_EQ(timeline.root()[QStringLiteral("background")][QStringLiteral("color")].toString(),
                      appearance == Appearance::light ? QStringLiteral("#ECECEC")
                                                      : QStringLiteral("#323232"));
            EXPECT_EQ(timeline.root()[QStringLiteral("link")].toString(),
                      QStringLiteral("orvantelapp://today"));
            EXPECT_EQ(timeline.texts(),
                      QStringList({QStringLiteral("Brenvo"), QStringLiteral("Get started")}));
        }
        // The gallery preview shows the sample figures when nothing is stored.
        const WidgetTree preview = WidgetTree::ofWidget(widget.snapshot({.isPreview = true}).content, family);
        EXPECT_FALSE(preview.withText(QStringLiteral("12 due")).isEmpty());
        EXPECT_FALSE(preview.withText(QStringLiteral("6-day streak")).isEmpty());
        // The placeholder shows the sample figures too, with no stored data involved.
        const WidgetTree placeholder = WidgetTree::ofWidget(widget.placeholder({}).content, family);
        EXPECT_FALSE(placeholder.withText(QStringLiteral("12 due")).isEmpty());
    }
}

} // namespace
} // namespace BrenvoWidgets
