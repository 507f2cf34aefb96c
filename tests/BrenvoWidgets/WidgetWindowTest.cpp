/*
 * Tests that a WidgetWindow built from the bundle's body hosts two widget views, names each from
 * the stored snapshot, opens the link when clicked, and shows new content after reloadAll. The
 * fixture's loadSnapshot lambda reads the local `stored` by reference, so the test changes the
 * shown state by reassigning or resetting `stored` and then reloading. A second test checks that
 * DefaultsValueWatcher merges a burst of writes from another UserDefaults connection into one
 * changed signal. It also checks that reads, other keys and rewriting the same value emit nothing,
 * while removing the key does.
 */
#include "BrenvoWidgets/WidgetWindow.h"

#include "BrenvoWidgets/BrenvoWidgetBundle.h"
#include "BrenvoWidgets/DefaultsValueWatcher.h"
#include "tests/Support/WaitFor.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;

// Sends only a left-button release, with no press before it, straight to the widget; the tests
// expect the link to open on this release alone.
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
    // Captures `stored` by reference, so later assignments and reset() change what the next load
    // returns without rebuilding the window.
    dependencies.loadSnapshot = [&] { return stored; };
    QList<QUrl> opened;
    WidgetWindow window(BrenvoWidgetBundle().body(dependencies),
                        [&](const QUrl& link) { opened.append(link); });

    // Held and reused after reloadAll, so the reload checks below read the same view objects as
    // before.
    const auto& views = window.widgetViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->objectName(), QStringLiteral("BrenvoGarden"));
    EXPECT_EQ(views[0]->sizeHint(), QSize(364, 170));
    EXPECT_EQ(views[1]->objectName(), QStringLiteral("BrenvoStreak"));
    EXPECT_EQ(views[1]->sizeHint(), QSize(170, 170));
    for (const WidgetHostView* view : views) {
        // The snapshot's 12 and 6 show up as "12 cards due" and a "6-day streak" in both widgets'
        // names.
        EXPECT_EQ(view->accessibleName(), QStringLiteral("6-day streak. 12 cards due."))
            << view->objectName().toStdString();
    }

    // The margin of the widget opens the link too.
    click(*views[1], {2, 2});
    click(*views[0], {180, 100});
    // One click on each widget gives two opened links, both the same.
    EXPECT_EQ(opened, QList<QUrl>(2, QUrl(QStringLiteral("orvantelapp://today"))));

    // Zero cards due reads as "All caught up", and the streak rises to 7.
    stored = WidgetSnapshot(1, 0, 7, {}, now);
    window.reloadAll();
    EXPECT_EQ(views[1]->accessibleName(), QStringLiteral("7-day streak. All caught up."));
    stored.reset();
    window.reloadAll();
    // With no stored snapshot, the widget falls back to a get-started name.
    EXPECT_EQ(views[0]->accessibleName(), QStringLiteral("Brenvo, Get started"));
}

TEST(DefaultsValueWatcher, ReportsEachBurstOfChangesFromAnotherConnectionOnce)
{
    const QString suite = QStringLiteral("watcher.test");
    const QString key = QStringLiteral("widget.snapshot");
    DefaultsValueWatcher watcher(suite, key, 30);
    ASSERT_TRUE(watcher.isWatching());
    int changes = 0;
    QObject::connect(&watcher, &DefaultsValueWatcher::changed, [&] { ++changes; });
    // The condition never holds, so this always runs the event loop for the full 200 timeout,
    // giving late signals time to arrive before counting.
    const auto settle = [] { Testing::waitFor([] { return false; }, 200); };

    std::optional<UserDefaults> writer = UserDefaults::open(suite);
    ASSERT_TRUE(writer);
    // Three writes in a row form one burst, which must be reported once.
    for (int i = 0; i < 3; ++i) {
        writer->set(key, QByteArray::number(i));
    }
    ASSERT_TRUE(Testing::waitFor([&] { return changes > 0; }));
    settle();
    EXPECT_EQ(changes, 1);

    // Reading, other keys and writing the same value again change nothing.
    EXPECT_TRUE(UserDefaults::open(suite)->data(key));
    writer->set(QStringLiteral("share.pending"), QStringLiteral("other"));
    // The loop's last write was 2, so writing 2 again leaves the value unchanged.
    writer->set(key, QByteArray::number(2));
    settle();
    EXPECT_EQ(changes, 1);

    // Removing the key counts as a change, which brings the count to 2.
    writer->remove(key);
    EXPECT_TRUE(Testing::waitFor([&] { return changes == 2; }));
}

} // namespace
} // namespace BrenvoWidgets
