#include "BrenvoWidgets/Window/WidgetWindow.h"

#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;

void click(QWidget& widget, QPointF point)
{
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget.mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

TEST(WidgetWindow, HostsEveryWidgetNamesItByItsSummaryAndOpensItsLink)
{
    const Date now = Date::now();
    std::optional<WidgetSnapshot> stored = WidgetSnapshot(1, 12, 6, {1, 2, 3}, now);
    BrenvoProvider::Dependencies dependencies;
    dependencies.loadSnapshot = [&] { return stored; };
    QList<QUrl> opened;
    WidgetWindow window(BrenvoWidgetBundle().body(dependencies),
                        [&](const QUrl& link) { opened.append(link); });

    const auto& views = window.widgetViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->objectName(), QStringLiteral("BrenvoGarden"));
    EXPECT_EQ(views[0]->sizeHint(), QSize(364, 170));
    EXPECT_EQ(views[1]->objectName(), QStringLiteral("BrenvoStreak"));
    EXPECT_EQ(views[1]->sizeHint(), QSize(170, 170));
    for (const WidgetHostView* view : views) {
        EXPECT_EQ(view->accessibleName(), QStringLiteral("6-day streak. 12 cards due."))
            << view->objectName().toStdString();
    }

    // The margin of the widget opens the link too.
    click(*views[1], {2, 2});
    click(*views[0], {180, 100});
    EXPECT_EQ(opened, QList<QUrl>(2, QUrl(QStringLiteral("orvantelapp://today"))));

    stored = WidgetSnapshot(1, 0, 7, {}, now);
    window.reloadAll();
    EXPECT_EQ(views[1]->accessibleName(), QStringLiteral("7-day streak. All caught up."));
    stored.reset();
    window.reloadAll();
    EXPECT_EQ(views[0]->accessibleName(), QStringLiteral("Brenvo, Get started"));
}

} // namespace
} // namespace BrenvoWidgets
