/*
 * Checks the streak and garden widgets, the message view, the heat grid and the accessibility
 * summary by laying each view out at one fixed instant and size and reading back the JSON tree
 * through WidgetTree. Each test builds a snapshot with figures, whose age is counted back from
 * now. It then either wraps the snapshot in an entry and draws a whole widget, or lays a lone view
 * out with WidgetTree::of. The test then finds nodes by text, symbol or type and compares their
 * colours, fonts and frames. WidgetTree measures text with fixed metrics, so the widths and
 * heights asserted here are exact.
 */
#include "BrenvoWidgets/Snapshot/AccessibilitySummary.h"
#include "BrenvoWidgets/Snapshot/RelativeAgeText.h"
#include "BrenvoWidgets/Views/GardenWidgetView.h"
#include "BrenvoWidgets/Views/StreakWidgetView.h"
#include "BrenvoWidgets/Views/WidgetMessageBody.h"
#include "Platform/WidgetKit/WidgetFamily.h"
#include "tests/BrenvoWidgets/WidgetTree.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;
using Testing::WidgetTree;

// Every snapshot's age and every staleness decision is measured against this single instant, which
// is also handed to body(), so no result depends on the real clock.
const Date now = Date::fromUnixSeconds(1'623'326'400); // Thursday 2021-06-10 12:00 UTC
// A double, so that ages such as 6 * hour - 1 can be written directly.
constexpr double hour = 3600;

// The snapshot is dated age seconds before now, and a negative age dates it after now. The heat
// counts default to an empty list.
WidgetSnapshot figures(qint64 dueCount, qint64 streak, double age = 0, QList<qint64> heatCounts = {})
{
    return WidgetSnapshot(1, dueCount, streak, std::move(heatCounts), now.addingSeconds(-age));
}

enum class Widget { streak, garden };

// Lays out the chosen widget for an entry at now. An empty size, the default, falls back to the
// family's content size: small for the streak widget, medium for the garden. A nullopt snapshot
// gives an entry without figures.
WidgetTree draw(Widget widget, std::optional<WidgetSnapshot> snapshot, QSizeF size = {},
                Appearance appearance = Appearance::light)
{
    const BrenvoEntry entry{now, std::move(snapshot)};
    if (widget == Widget::streak) {
        return WidgetTree::of(StreakWidgetView{entry}.body(now),
                              size.isEmpty() ? WidgetFamilies::contentSize(WidgetFamily::systemSmall) : size,
                              appearance);
    }
    return WidgetTree::of(GardenWidgetView{entry}.body(now),
                          size.isEmpty() ? WidgetFamilies::contentSize(WidgetFamily::systemMedium) : size,
                          appearance);
}

// Reads the node's colour string. A node without one, such as the empty object a failed lookup
// returns, gives an empty string.
QString color(const QJsonObject& node)
{
    return node[QStringLiteral("color")].toString();
}

// The figure states expect exactly one such node and the message states none.
std::vector<QJsonObject> labelled(const WidgetTree& tree)
{
    return tree.all(
        [](const QJsonObject& node) { return node.contains(QStringLiteral("accessibilityLabel")); });
}

// Runs every row through both widgets. Rows with a symbol expect the message view, and the others
// expect figures. The rows pin the staleness bounds: one second under 6 hours is current, exactly
// 6 hours is stale, 24 hours is expired, and a date ten days ahead still counts as current.
TEST(WidgetViews, EachStateShowsItsContentWithTheLinkEverywhere)
{
    struct Row
    {
        const char* name;
        std::optional<WidgetSnapshot> snapshot;
        QString symbol; // the message icon, or empty when figures are drawn
        // The message's action text; empty for rows that show figures.
        QString action;
        // Expected accessibility label. It also decides staleness, since the loop looks for
        // "Updated" in it.
        QString summary;
    };
    const QList<qint64> heat{1, 2, 3};
    const Row rows[] = {
        {"current", figures(12, 6, 0, heat), {}, {}, QStringLiteral("6-day streak. 12 cards due.")},
        {"current, just under six hours",
         figures(12, 6, 6 * hour - 1, heat),
         {},
         {},
         QStringLiteral("6-day streak. 12 cards due.")},
        {"stale",
         figures(12, 6, 6 * hour, heat),
         {},
         {},
         QStringLiteral("6-day streak. 12 cards due. Updated 6 hours ago.")},
        {"dated after now",
         figures(12, 6, -10 * 24 * hour, heat),
         {},
         {},
         QStringLiteral("6-day streak. 12 cards due.")},
        {"expired",
         figures(12, 6, 24 * hour, heat),
         QStringLiteral("arrow.clockwise"),
         QStringLiteral("Try again"),
         {}},
        {"unavailable",
         std::nullopt,
         QStringLiteral("arrow.up.forward.app"),
         QStringLiteral("Get started"),
         {}},
    };
    for (Widget widget : {Widget::streak, Widget::garden}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (widget == Widget::streak ? " streak" : " garden"));
            const WidgetTree tree = draw(widget, row.snapshot);
            // Every state, messages included, must carry the same link on the root node.
            EXPECT_EQ(tree.root()[QStringLiteral("link")].toString(), QStringLiteral("orvantelapp://today"));
            const bool stale = row.summary.contains(QStringLiteral("Updated"));
            // Rounded rectangles are the garden's heat cells. They are counted in every state so
            // the message states can be shown to draw none.
            const int cells = int(tree.ofType(QStringLiteral("roundedRectangle")).size());
            if (!row.symbol.isEmpty()) {
                // The message in place of the figures, read as it stands.
                EXPECT_FALSE(tree.withSymbol(row.symbol).isEmpty());
                // Exactly two texts appear in tree order, the title then the action, so no
                // leftover figure text can hide in the message.
                EXPECT_EQ(tree.texts(), QStringList({QStringLiteral("Brenvo"), row.action}));
                EXPECT_TRUE(labelled(tree).empty());
                EXPECT_EQ(cells, 0);
                continue;
            }
            EXPECT_FALSE(tree.withText(QStringLiteral("6-day streak")).isEmpty());
            EXPECT_FALSE(tree.withText(QStringLiteral("12 due")).isEmpty());
            // The age line must appear exactly when the row is stale.
            EXPECT_EQ(tree.withText(QStringLiteral("Updated 6 hours ago")).isEmpty(), !stale);
            // The garden draws all 112 cells, 16 columns of 7, even though heat holds only three
            // counts. The streak widget draws none.
            EXPECT_EQ(cells, widget == Widget::garden ? 112 : 0);
            const auto elements = labelled(tree);
            ASSERT_EQ(elements.size(), 1u);
            EXPECT_EQ(elements[0][QStringLiteral("accessibilityLabel")].toString(), row.summary);
            // The labelled element is also marked "ignore", and both values are checked together.
            EXPECT_EQ(elements[0][QStringLiteral("accessibilityElement")].toString(),
                      QStringLiteral("ignore"));
        }
    }
}

// Each row fixes the colours of the flame, the streak text and the due text in both widgets for
// one streak, due count and appearance. In light, the flame is muted at a zero streak and takes
// the accent colour otherwise. A zero due count makes the streak widget show a label in the
// secondary grey, and the garden shows its due text in the secondary grey as well. A nonzero due
// is primary in the streak widget but has a colour of its own in the garden.
TEST(WidgetViews, FlameAndDueColoursFollowTheFigures)
{
    struct Row
    {
        qint64 streak;
        qint64 dueCount;
        Appearance appearance;
        QString flame;
        QString dueText;
        QString streakDue; // colour of the streak widget's due view
        QString gardenDue; // colour of the garden's due text
    };
    // The light-appearance colours are named by role, and the dark rows spell theirs out.
    const QString accent = QStringLiteral("#0967D8"), muted = QStringLiteral("#98A0A8");
    const QString primary = QStringLiteral("#181B1F"), secondary = QStringLiteral("#68717B");
    const Row rows[] = {
        {0, 1, Appearance::light, muted, QStringLiteral("1 due"), primary, QStringLiteral("#0754B6")},
        {1, 3, Appearance::light, accent, QStringLiteral("3 due"), primary, QStringLiteral("#0754B6")},
        {0, 0, Appearance::light, muted, QStringLiteral("All caught up"), secondary, secondary},
        {40, 0, Appearance::dark, QStringLiteral("#66A6FF"), QStringLiteral("All caught up"),
         QStringLiteral("#929CA6"), QStringLiteral("#929CA6")},
        {2, 5, Appearance::dark, QStringLiteral("#66A6FF"), QStringLiteral("5 due"),
         QStringLiteral("#EDF0F3"), QStringLiteral("#8ABEFF")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dueText.toStdString() + " streak " + std::to_string(row.streak));
        const WidgetSnapshot snapshot = figures(row.dueCount, row.streak);

        const WidgetTree streak = draw(Widget::streak, snapshot, {}, row.appearance);
        EXPECT_EQ(color(streak.withSymbol(QStringLiteral("flame.fill"))), row.flame);
        const QJsonObject due = streak.withText(row.dueText);
        EXPECT_EQ(color(due), row.streakDue);
        // With nothing due, the streak widget swaps the 32-point text with monospaced digits for a
        // 15-point label carrying a checkmark symbol.
        if (row.dueCount == 0) {
            EXPECT_EQ(due[QStringLiteral("type")].toString(), QStringLiteral("label"));
            EXPECT_EQ(due[QStringLiteral("symbol")].toString(), QStringLiteral("checkmark.circle.fill"));
            EXPECT_EQ(due[QStringLiteral("font")][QStringLiteral("size")].toDouble(), 15);
        } else {
            EXPECT_EQ(due[QStringLiteral("type")].toString(), QStringLiteral("text"));
            EXPECT_EQ(due[QStringLiteral("font")][QStringLiteral("size")].toDouble(), 32);
            EXPECT_TRUE(due[QStringLiteral("font")][QStringLiteral("monospacedDigits")].toBool());
        }

        const WidgetTree garden = draw(Widget::garden, snapshot, {}, row.appearance);
        EXPECT_EQ(color(garden.withSymbol(QStringLiteral("flame.fill"))), row.flame);
        // The streak text is built from the row, so 40 gives "40-day streak". It is primary in
        // light whatever the figures.
        const QString streakText = QStringLiteral("%1-day streak").arg(row.streak);
        EXPECT_EQ(color(garden.withText(streakText)),
                  row.appearance == Appearance::light ? primary : QStringLiteral("#EDF0F3"));
        const QJsonObject gardenDue = garden.withText(row.dueText);
        // The garden keeps a plain text node even when all caught up.
        EXPECT_EQ(gardenDue[QStringLiteral("type")].toString(), QStringLiteral("text"));
        EXPECT_EQ(color(gardenDue), row.gardenDue);
    }
}

// Each row sets the width the streak widget gets, at a fixed height of 138. The text is 176 points
// wide at full size, so 200 leaves it whole. At 138 it shrinks to 138/176 ≈ 0.784. At 96.8 = 176 ×
// 0.55 it reaches the floor of 0.55, and at 90 it stays at 0.55 and is cut with an ellipsis rather
// than wrapped.
TEST(StreakWidgetView, LargeDueCountShrinksBeforeItTruncatesOnOneLine)
{
    // With fixed metrics "1234567 due" is 176 points wide at 32 points.
    struct Row
    {
        double width;
        QString shown;
        double scaleFactor;
    };
    const Row rows[] = {
        {200, QStringLiteral("1234567 due"), 1},
        {138, QStringLiteral("1234567 due"), 138.0 / 176},
        {96.8, QStringLiteral("1234567 due"), 0.55},
        {90, QStringLiteral("1234567 d…"), 0.55},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        const WidgetTree tree = draw(Widget::streak, figures(1234567, 6), {row.width, 138});
        // Matched by prefix, because a cut text no longer equals the full one.
        const auto texts = tree.all([](const QJsonObject& node) {
            return node[QStringLiteral("text")].toString().startsWith(QStringLiteral("1234567"));
        });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0][QStringLiteral("text")].toString(), row.shown);
        EXPECT_NEAR(texts[0][QStringLiteral("scaleFactor")].toDouble(1), row.scaleFactor, 1e-9);
        EXPECT_LE(WidgetTree::frame(texts[0]).width(), row.width + 1e-9);
        // One line: the height of a single line at the shrunk size.
        EXPECT_NEAR(WidgetTree::frame(texts[0]).height(), 32 * row.scaleFactor * 1.25, 1e-9);
    }
}

// At the small size with a 7-hour-old snapshot, the flame, the due count and the age line all
// start at the leading edge. The flame sits within 2 points of the top, the age line ends on the
// bottom edge, and the age line sits 6 points below the due count.
TEST(StreakWidgetView, FiguresSitTopAndBottomWithTheAgeLineLast)
{
    const QSizeF size = WidgetFamilies::contentSize(WidgetFamily::systemSmall);
    const WidgetTree tree = draw(Widget::streak, figures(12, 6, 7 * hour), size);
    const QRectF flame = WidgetTree::frame(tree.withSymbol(QStringLiteral("flame.fill")));
    const QRectF due = WidgetTree::frame(tree.withText(QStringLiteral("12 due")));
    const QRectF age = WidgetTree::frame(tree.withText(QStringLiteral("Updated 7 hours ago")));
    EXPECT_DOUBLE_EQ(flame.left(), 0);
    EXPECT_DOUBLE_EQ(due.left(), 0);
    EXPECT_DOUBLE_EQ(age.left(), 0);
    EXPECT_LT(flame.top(), 2);
    EXPECT_DOUBLE_EQ(age.bottom(), size.height());
    EXPECT_DOUBLE_EQ(age.top() - due.bottom(), 6);
}

// Both messages at the medium size: the icon is 22 points, in the colour the colour test calls
// accent, and sits at the top-left corner. The title and action start at the leading edge, and the
// action ends on the bottom edge, 7 points under the title.
TEST(WidgetMessageView, PutsTheIconTopLeadingAndTheTextsBottomLeading)
{
    const QSizeF size = WidgetFamilies::contentSize(WidgetFamily::systemMedium);
    for (const WidgetMessageView& message :
         {WidgetMessageView::expiredMessage(), WidgetMessageView::unavailableMessage()}) {
        const WidgetTree tree = WidgetTree::of(widgetMessageBody(message), size);
        const QJsonObject icon = tree.withSymbol(message.icon);
        const QRectF title = WidgetTree::frame(tree.withText(QStringLiteral("Brenvo")));
        const QRectF action = WidgetTree::frame(tree.withText(message.action));
        EXPECT_EQ(color(icon), QStringLiteral("#0967D8"));
        EXPECT_EQ(icon[QStringLiteral("font")][QStringLiteral("size")].toDouble(), 22);
        EXPECT_EQ(WidgetTree::frame(icon).topLeft(), QPointF(0, 0));
        EXPECT_DOUBLE_EQ(title.left(), 0);
        EXPECT_DOUBLE_EQ(action.left(), 0);
        EXPECT_DOUBLE_EQ(action.bottom(), size.height());
        EXPECT_DOUBLE_EQ(action.top() - title.bottom(), 7);
    }
    // Also pins the icon and the action text of each message, matching the states in the first
    // test.
    EXPECT_EQ(WidgetMessageView::expiredMessage().icon, QStringLiteral("arrow.clockwise"));
    EXPECT_EQ(WidgetMessageView::unavailableMessage().action, QStringLiteral("Get started"));
}

// For each chosen day, a single count of 5 is placed among 112 zeros. The one cell drawn at
// opacity 0.5 or more must sit at column day / 7 and row day % 7, counted in pitches of cell side
// plus the 3-point gap. For example, day 50 lands in column 7, row 1, and day 111 in column 15,
// row 6.
TEST(GardenWidgetView, PlacesDayIAtColumnIOver7AndRowIMod7)
{
    for (int day : {0, 6, 7, 50, 105, 111}) {
        QList<qint64> heat(112, 0);
        heat[day] = 5;
        const WidgetTree tree = WidgetTree::of(heatGrid(heat), {300, 100});
        const auto cells = tree.ofType(QStringLiteral("roundedRectangle"));
        ASSERT_EQ(cells.size(), 112u);
        const QRectF first = WidgetTree::frame(cells.front());
        const double pitch = first.width() + 3;
        int busiest = 0;
        for (const QJsonObject& cell : cells) {
            // Only the cell holding the count is expected at or above 0.5, so dimmer cells are
            // skipped.
            if (cell[QStringLiteral("opacity")].toDouble() < 0.5) {
                continue;
            }
            ++busiest;
            const QRectF frame = WidgetTree::frame(cell);
            EXPECT_NEAR((frame.left() - first.left()) / pitch, day / 7, 1e-9) << day;
            EXPECT_NEAR((frame.top() - first.top()) / pitch, day % 7, 1e-9) << day;
        }
        EXPECT_EQ(busiest, 1) << day;
    }
}

// The cell side is the largest that fits 16 columns and 7 rows with 3-point gaps. In 300×100 the
// height limits it to (100 − 18) / 7 = 82/7 ≈ 11.71. In 332×200 the width limits it to (332 − 45)
// / 16 = 287/16 ≈ 17.94. Corners are rounded to 0.28 of the side, and the grid is centred in its
// space.
TEST(GardenWidgetView, GridCellsAreSquareAndTheGridCentredInItsSpace)
{
    struct Row
    {
        QSizeF space;
        double side;
    };
    const Row rows[] = {{{300, 100}, 82.0 / 7}, {{332, 200}, 287.0 / 16}};
    for (const Row& row : rows) {
        const WidgetTree tree = WidgetTree::of(heatGrid({3, 8, 1}), row.space);
        const auto cells = tree.ofType(QStringLiteral("roundedRectangle"));
        ASSERT_EQ(cells.size(), 112u);
        QRectF grid;
        for (const QJsonObject& cell : cells) {
            const QRectF frame = WidgetTree::frame(cell);
            EXPECT_NEAR(frame.width(), row.side, 1e-9);
            EXPECT_NEAR(frame.height(), row.side, 1e-9);
            EXPECT_NEAR(cell[QStringLiteral("cornerRadius")].toDouble(), 0.28 * row.side, 1e-9);
            // The union of all cell frames gives the grid's extent, and the null rectangle marks
            // the first cell.
            grid = grid.isNull() ? frame : grid.united(frame);
        }
        EXPECT_NEAR(grid.width(), 16 * row.side + 45, 1e-9);
        EXPECT_NEAR(grid.height(), 7 * row.side + 18, 1e-9);
        EXPECT_NEAR(grid.center().x(), row.space.width() / 2, 1e-9);
        EXPECT_NEAR(grid.center().y(), row.space.height() / 2, 1e-9);
    }
    // An empty heat list still draws the full grid, at the same side as in 300×100 above.
    const WidgetTree tree = WidgetTree::of(heatGrid({}), {300, 100});
    EXPECT_NEAR(WidgetTree::frame(tree.ofType(QStringLiteral("roundedRectangle")).front()).width(), 11.714,
                0.001);
    // A width of 40 leaves no room for 16 columns plus 45 points of gaps, and no cell is drawn.
    EXPECT_TRUE(WidgetTree::of(heatGrid({1}), {40, 100}).ofType(QStringLiteral("roundedRectangle")).empty());
}

// Lays the garden out at the medium size, once current and once 7 hours old. When current, the
// grid starts 8 points under the due header and reaches the bottom edge. When stale, that gap
// narrows to 5, and the age line sits 5 points under the grid on the bottom edge, taking its
// height from the grid.
TEST(GardenWidgetView, StaleFiguresTightenTheSpacingAndAddTheAgeLine)
{
    const QSizeF size = WidgetFamilies::contentSize(WidgetFamily::systemMedium);
    struct Row
    {
        double age;
        double spacing;
    };
    // Set by the current row, which runs first, so the stale row can check that its grid is
    // shorter.
    double currentGridHeight = 0;
    for (const Row& row : {Row{0, 8}, Row{7 * hour, 5}}) {
        const WidgetTree tree = draw(Widget::garden, figures(3, 6, row.age, {1, 2}), size);
        const QRectF header = WidgetTree::frame(tree.withText(QStringLiteral("3 due")));
        const auto cells = tree.ofType(QStringLiteral("roundedRectangle"));
        ASSERT_EQ(cells.size(), 112u);
        // The grid is the tree's only geometry reader, and its frame stands for the grid's frame.
        const auto readers = tree.ofType(QStringLiteral("geometryReader"));
        ASSERT_EQ(readers.size(), 1u);
        const QRectF grid = WidgetTree::frame(readers[0]);
        EXPECT_TRUE(readers[0][QStringLiteral("accessibilityHidden")].toBool());
        EXPECT_NEAR(grid.top() - header.bottom(), row.spacing, 1e-9) << row.age;
        const QJsonObject ageLine = tree.withText(QStringLiteral("Updated 7 hours ago"));
        if (row.age == 0) {
            EXPECT_TRUE(ageLine.isEmpty());
            EXPECT_NEAR(grid.bottom(), size.height(), 1e-9);
            currentGridHeight = grid.height();
        } else {
            ASSERT_FALSE(ageLine.isEmpty());
            EXPECT_NEAR(WidgetTree::frame(ageLine).top() - grid.bottom(), 5, 1e-9);
            EXPECT_NEAR(WidgetTree::frame(ageLine).bottom(), size.height(), 1e-9);
            EXPECT_EQ(color(ageLine), QStringLiteral("#98A0A8"));
            EXPECT_LT(grid.height(), currentGridHeight);
        }
        // The due count sits at the trailing edge, the streak at the leading edge.
        EXPECT_NEAR(header.right(), size.width(), 1e-9);
        EXPECT_NEAR(WidgetTree::frame(tree.withSymbol(QStringLiteral("flame.fill"))).left(), 0, 1e-9);
    }
}

// Staleness is passed in rather than derived from the age, so a 30-day-old snapshot marked not
// stale reads without an age. One due card is singular ("1 card due"), zero reads "All caught
// up.", and 25 hours reads "yesterday".
TEST(AccessibilitySummary, ReadsTheFiguresAndTheAgeOnlyWhenStale)
{
    struct Row
    {
        qint64 streak;
        qint64 dueCount;
        bool isStale;
        double age;
        QString expected;
    };
    const Row rows[] = {
        {6, 12, false, 0, QStringLiteral("6-day streak. 12 cards due.")},
        {6, 0, false, 0, QStringLiteral("6-day streak. All caught up.")},
        {1, 1, false, 0, QStringLiteral("1-day streak. 1 card due.")},
        {6, 12, false, 30 * 24 * hour, QStringLiteral("6-day streak. 12 cards due.")},
        {6, 12, true, 7 * hour, QStringLiteral("6-day streak. 12 cards due. Updated 7 hours ago.")},
        {0, 0, true, 25 * hour, QStringLiteral("0-day streak. All caught up. Updated yesterday.")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(accessibilitySummary(figures(row.dueCount, row.streak, row.age), row.isStale, now),
                  row.expected);
    }
    // 90 seconds reads as 2 minutes, so the age is not truncated to 1 minute.
    EXPECT_EQ(relativeAgeText(now.addingSeconds(-90), now), QStringLiteral("2 minutes ago"));
}

} // namespace
} // namespace BrenvoWidgets
