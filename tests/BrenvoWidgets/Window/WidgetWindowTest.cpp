/*
 * Exercises WidgetWindow against a fixture whose loadSnapshot returns the `stored` member, so each
 * test sets `stored` or other dependency fields before makeWindow and may reassign it afterwards.
 * The tests cover the hosted views and their names and links, the accessibility roles and press
 * action, and the keyboard focus ring drawn in the window's own grab. They also cover reloads that
 * happen on their own when a snapshot crosses the stale or expired age, and the contrast between
 * the widget background and the window colour in light and dark appearances.
 */
#include "BrenvoWidgets/Window/WidgetWindow.h"

#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "BrenvoWidgets/Window/DesktopBackdrop.h"
#include "Platform/WidgetHost/DesktopAppearance.h"
#include "tests/Support/ColorInAppearance.h"
#include "tests/Support/ContrastRatio.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RealPacedClock.h"
#include "tests/Support/RowName.h"
#include "tests/Support/WaitFor.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;

// A bare left-button release with no press; the tests rely on it alone to open the link.
void click(QWidget& widget, QPointF point)
{
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget.mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// The widgets the window shows, in bundle order.
QList<WidgetHostView*> widgetViews(const WidgetWindow& window)
{
    // Only direct children are counted, so any views nested inside a hosted view are not returned.
    return window.findChildren<WidgetHostView*>(Qt::FindDirectChildrenOnly);
}

class WidgetWindowTest : public ::testing::Test
{
protected:
    WidgetWindowTest()
    {
        // Capturing `this` lets tests change `stored` after the window exists, and then reload to
        // see the effect.
        dependencies.loadSnapshot = [this] { return stored; };
    }

    std::unique_ptr<WidgetWindow> makeWindow()
    {
        return std::make_unique<WidgetWindow>(dependencies,
                                              [this](const QUrl& link) { opened.append(link); });
    }

    const QUrl todayLink{QStringLiteral("orvantelapp://today")};
    // Dated now, so the snapshot starts out current: 12 cards due and a 6-day streak.
    std::optional<WidgetSnapshot> stored = WidgetSnapshot(1, 12, 6, {1, 2, 3}, Date::now());
    BrenvoProvider::Dependencies dependencies;
    QList<QUrl> opened;
};

TEST_F(WidgetWindowTest, HostsEveryWidgetNamesItAndOpensItsLink)
{
    const auto window = makeWindow();
    const QList<WidgetHostView*> views = widgetViews(*window);
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[0]->objectName(), QStringLiteral("BrenvoGarden"));
    EXPECT_EQ(views[0]->sizeHint(), QSize(364, 170));
    EXPECT_EQ(views[1]->objectName(), QStringLiteral("BrenvoStreak"));
    EXPECT_EQ(views[1]->sizeHint(), QSize(170, 170));
    EXPECT_FALSE(window->windowIcon().pixmap(32).isNull());

    // The margin of the widget opens the link too.
    click(*views[1], {2, 2});
    click(*views[0], {180, 100});
    EXPECT_EQ(opened, QList<QUrl>(2, todayLink));

    // Re-reads both names on each call, so it reflects the latest reload.
    const auto names = [&] { return QStringList{views[0]->accessibleName(), views[1]->accessibleName()}; };
    // Each name is the widget's display name, then ", ", then the content text taken from the
    // snapshot.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Review garden, 6-day streak. 12 cards due."),
                                    QStringLiteral("Streak & due, 6-day streak. 12 cards due.")}));
    stored = WidgetSnapshot(1, 0, 7, {}, Date::now());
    window->reloadAll();
    EXPECT_EQ(names()[1], QStringLiteral("Streak & due, 7-day streak. All caught up."));
    stored.reset();
    window->reloadAll();
    // Without a snapshot, the content part becomes the get-started placeholder.
    EXPECT_EQ(names()[0], QStringLiteral("Review garden, Brenvo, Get started"));
}

TEST_F(WidgetWindowTest, ScreenReadersSeeEachWidgetAsALinkTheyCanPress)
{
    const auto window = makeWindow();
    QAccessibleInterface* windowAccessible = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(windowAccessible, nullptr);
    EXPECT_EQ(windowAccessible->role(), QAccessible::Window);
    // The window itself is exposed as a Window named after the app, separate from its widget
    // links.
    EXPECT_EQ(windowAccessible->text(QAccessible::Name), QStringLiteral("Brenvo"));
    for (WidgetHostView* view : widgetViews(*window)) {
        SCOPED_TRACE(view->objectName().toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Link);
        EXPECT_EQ(accessible->text(QAccessible::Name), view->accessibleName());
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Cleared on each pass, so each view must open exactly one link by itself.
        opened.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opened, QList<QUrl>{todayLink});
    }
}

TEST_F(WidgetWindowTest, TabMovesAVisibleFocusRingAndReturnOrSpaceOpens)
{
    const auto window = makeWindow();
    window->show();
    window->activateWindow();
    // Keyboard focus and Tab only reach the views once the window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QList<WidgetHostView*> views = widgetViews(*window);
    const auto ringShownAround = [&](const WidgetHostView* view) {
        // Half way along the widget's top edge, the pixel in the middle of the ring's line.
        const QRectF widget = view->widgetRect().translated(view->pos());
        // The ring sits outside the widget: a gap, then a line of focusRingWidth. With a top of
        // 20, a gap of 2 and a width of 3, the middle of the line is at 16.5, and floor picks row
        // 16.
        const double ringMiddle =
            widget.top() - DesktopBackdrop::focusRingGap - DesktopBackdrop::focusRingWidth / 2;
        const QPoint onRing(qRound(widget.center().x()), static_cast<int>(std::floor(ringMiddle)));
        // An exact colour match, using the ring colour for the appearance that the window's
        // palette gives.
        return window->grab().toImage().pixelColor(onRing) ==
               DesktopBackdrop::focusRingColor(desktopAppearance(window->palette()));
    };

    views[0]->setFocus();
    EXPECT_TRUE(ringShownAround(views[0]));
    EXPECT_FALSE(ringShownAround(views[1]));
    // Tab moves focus from the garden to the streak, and the ring must follow it.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_TRUE(views[1]->hasFocus());
    EXPECT_TRUE(ringShownAround(views[1]));
    EXPECT_FALSE(ringShownAround(views[0]));

    QTest::keyClick(views[1], Qt::Key_Return);
    QTest::keyClick(views[1], Qt::Key_Space);
    // Return and Space each open the link once, so two links are opened.
    EXPECT_EQ(opened, QList<QUrl>(2, todayLink));
}

TEST_F(WidgetWindowTest, ReloadsWhenTheSnapshotTurnsStaleOrExpires)
{
    struct Row
    {
        const char* name;
        double ageAtChange; // seconds
        QString shownAfter;
    };
    // The first row reaches staleAge and the second expiredAge exactly at the change moment, 0.3
    // after start.
    const Row rows[] = {
        {"currentTurnsStale", ContentState::staleAge,
         QStringLiteral("Streak & due, 6-day streak. 12 cards due. Updated 6 hours ago.")},
        {"staleExpires", ContentState::expiredAge, QStringLiteral("Streak & due, Brenvo, Try again")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The state changes 0.3 s after the window opens; the reload date is an hour away.
        const Date start = Date::now();
        const Date change = start.addingSeconds(0.3);
        // Dating the snapshot `ageAtChange` before `change` makes its age equal the row's limit
        // right at `change`.
        stored = WidgetSnapshot(1, 12, 6, {}, change.addingSeconds(-row.ageAtChange));
        // The clock holds at `start` while the window is built, so the window reads the state at
        // `start`; release() lets time run on toward `change`.
        Testing::HeldClock clock(start);
        dependencies.now = clock;
        // Puts the regular reload an hour away, so any reload seen within the wait comes from the
        // state change.
        dependencies.oneHourLater = [](Date date) { return std::optional(date.addingSeconds(3600)); };
        const auto window = makeWindow();
        const WidgetHostView* garden = widgetViews(*window)[0];
        const WidgetHostView* streak = widgetViews(*window)[1];
        // Read before release, so any later difference shows that a reload happened.
        const QString gardenBefore = garden->accessibleName();
        const QString streakBefore = streak->accessibleName();
        clock.release();

        // Each widget reloads on its own turn of the event loop: wait for both.
        ASSERT_TRUE(Testing::waitFor([&] {
            return garden->accessibleName() != gardenBefore && streak->accessibleName() != streakBefore;
        }));
        // The reload must not come before the snapshot actually crossed its limit.
        EXPECT_GE(clock(), change);
        EXPECT_EQ(streak->accessibleName(), row.shownAfter);
        // section from field 1 drops the display name. "Streak & due, Brenvo, Try again" becomes
        // "Brenvo, Try again", and the garden must show the same text.
        EXPECT_EQ(garden->accessibleName().section(QStringLiteral(", "), 1),
                  row.shownAfter.section(QStringLiteral(", "), 1));
    }
}

struct AppearanceCase
{
    const char* name;
    QColor windowColor;
    Appearance appearance;
    // The lowest contrast ratio allowed between the wallpaper corners and the widget card.
    double minimumContrast;
};

class WidgetWindowAppearance : public WidgetWindowTest, public ::testing::WithParamInterface<AppearanceCase>
{};

// The widgets stand out from the wallpaper at its lightest and darkest. The dark widgets
// (#323232) leave less room: a wallpaper that differed more would be too light for a dark desktop.
TEST_P(WidgetWindowAppearance, WidgetsStandOutFromTheWallpaper)
{
    const auto window = makeWindow();
    QPalette palette = window->palette();
    // The window colour plays the wallpaper, and the widgets take their appearance from it.
    palette.setColor(QPalette::Window, GetParam().windowColor);
    window->setPalette(palette);
    // Resizes the window to its contents before the grab.
    window->adjustSize();
    ASSERT_EQ(widgetViews(*window)[1]->appearance(), GetParam().appearance);

    const QImage shot = window->grab().toImage();
    const WidgetHostView* streak = widgetViews(*window)[1];
    const QRectF widget = streak->widgetRect().translated(streak->pos());
    // Samples 8 pixels in from the card's left edge at its vertical middle, well inside the card.
    const QColor card = shot.pixelColor(QPoint(qRound(widget.left()) + 8, qRound(widget.center().y())));
    EXPECT_EQ(card, Testing::colorIn(WidgetPalette::widgetBackground(), GetParam().appearance));
    // Points 2 pixels in from opposite corners of the grab sample the wallpaper outside the
    // widgets.
    for (const QPoint corner : {QPoint(2, 2), QPoint(shot.width() - 3, shot.height() - 3)}) {
        EXPECT_GE(Testing::contrastRatio(shot.pixelColor(corner), card), GetParam().minimumContrast)
            << corner.x() << "," << corner.y();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Appearances, WidgetWindowAppearance,
    ::testing::Values(AppearanceCase{"light", QColor(0xEF, 0xEF, 0xEF), Appearance::light, 4.5},
                      AppearanceCase{"dark", QColor(0x2B, 0x2B, 0x2B), Appearance::dark, 2.0}),
    Testing::RowName());

} // namespace
} // namespace BrenvoWidgets
