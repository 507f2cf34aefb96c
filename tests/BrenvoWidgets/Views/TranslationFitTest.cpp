#include "BrenvoWidgets/Views/GardenWidgetView.h"
#include "BrenvoWidgets/Views/StreakWidgetView.h"
#include "Platform/Localization/Locale.h"
#include "Platform/WidgetKit/WidgetFamily.h"
#include "tests/BrenvoWidgets/WidgetTree.h"
#include "tests/Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;
using Testing::WidgetTree;

const Date now = Date::fromUnixSeconds(1'623'326'400);

// Lays a widget out as the desktop draws it: the interface fonts, the locale's reading direction.
WidgetTree laidOut(const View& view, WidgetFamily family)
{
    const LayoutDirection direction =
        currentLocale().isRightToLeft() ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
    return WidgetTree(
        treeJson(layoutView(view, {WidgetFamilies::contentSize(family), Appearance::light, direction})));
}

// Every text of both widgets fits on one line, whole, in each language's everyday cases and with
// any due count up to 9999; texts may shrink where the view allows it, down to its floor.
TEST(TranslationFit, NoTextWrapsOrIsCutInAnyLanguage)
{
    struct Case
    {
        const char* name;
        WidgetSnapshot snapshot;
    };
    const auto aged = [](qint64 due, qint64 streak, double hours) {
        return WidgetSnapshot(1, due, streak, {1, 4, 9}, now.addingSeconds(-hours * 3600));
    };
    const std::vector<Case> cases = {{"current", aged(12, 6, 1)},
                                     {"stale, 23 hours", aged(12, 6, 23)},
                                     {"one card, one day", aged(1, 1, 0)},
                                     {"a year's streak", aged(135, 365, 0)},
                                     {"all caught up", aged(0, 365, 0)},
                                     {"1234 due", aged(1234, 365, 0)},
                                     {"9999 due, stale", aged(9999, 365, 23)}};
    for (const char* language : {"en_US", "de_DE", "es_ES", "fr_FR", "pt_BR", "ar_EG"}) {
        const Testing::ScopedEnvironment environment{
            {"LANG", QString::fromUtf8(language) + QStringLiteral(".UTF-8")}};
        for (const Case& row : cases) {
            const BrenvoEntry entry{now, row.snapshot};
            for (const WidgetTree& tree :
                 {laidOut(GardenWidgetView{entry}.body(now), WidgetFamily::systemMedium),
                  laidOut(StreakWidgetView{entry}.body(now), WidgetFamily::systemSmall)}) {
                for (const QString& text : tree.texts()) {
                    SCOPED_TRACE(std::string(language) + ", " + row.name);
                    EXPECT_FALSE(text.contains(u'\n')) << text.toStdString();
                    EXPECT_FALSE(text.endsWith(QChar(0x2026))) << text.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace BrenvoWidgets
