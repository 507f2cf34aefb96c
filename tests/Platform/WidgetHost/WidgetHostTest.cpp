/*
 * Tests WidgetHost, which asks a timeline provider for entries, shows the entry whose date has
 * come, and asks again at the date the timeline's reload policy gives. It also tests widget
 * layout, the accessibility description, and WidgetHostView's drawing, naming and clicks.
 * ScriptedProvider replays whatever entries and policy a test assigns and counts timeline
 * requests; numberWidget draws an entry's number as text, and shownNumber reads that number back
 * from the laid-out widget. The fixture's clock returns its `now` member, so tests move time by
 * assigning `now` and calling wake(). Tests that build a host without a clock run on real time and
 * wait on the event loop.
 */
#include "Platform/WidgetHost/WidgetHost.h"

#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/ViewKit/ViewTreeJson.h"
#include "Platform/WidgetHost/WidgetBundle.h"
#include "Platform/WidgetHost/WidgetHostView.h"
#include "Platform/WidgetHost/WidgetLayout.h"
#include "tests/Support/FixedTextMeasurer.h"
#include "tests/Support/WaitFor.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// One timeline entry: the date from which it is shown and the number it shows.
struct NumberEntry
{
    Date date;
    int number = 0;
};

// Answers every timeline with the entries and policy it was given, counting the
// requests.
class ScriptedProvider final : public TimelineProvider<NumberEntry>
{
public:
    QList<NumberEntry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::never();
    // Mutable because getTimeline is const yet must count each call.
    mutable int timelineRequests = 0;

    // The placeholder number -1 differs from every number the tests script.
    NumberEntry placeholder(const TimelineProviderContext&) const override { return {Date{}, -1}; }
    void getSnapshot(const TimelineProviderContext&,
                     const std::function<void(NumberEntry)>& completion) const override
    {
        // With no entries the snapshot is a default entry, whose number is 0.
        completion(entries.isEmpty() ? NumberEntry{} : entries.first());
    }
    void getTimeline(const TimelineProviderContext&,
                     const std::function<void(Timeline<NumberEntry>)>& completion) const override
    {
        ++timelineRequests;
        // Each request copies the entries and policy as they are at that moment, so a test can
        // change them between requests.
        completion(Timeline<NumberEntry>{entries, policy});
    }
};

const QUrl numberLink(QStringLiteral("numbers://shown"));

// Makes a widget whose content is the entry's number as text, stretched to fill, linked to
// numberLink, over a two-value background colour.
StaticConfiguration numberWidget(std::shared_ptr<const ScriptedProvider> provider)
{
    return StaticConfiguration(QStringLiteral("Numbers"), std::move(provider), [](const NumberEntry& entry) {
        return containerBackground(Text(QString::number(entry.number))
                                       .frame({.maxWidth = infinity, .maxHeight = infinity})
                                       .widgetURL(numberLink),
                                   Color(0x102030, 0x405060));
    });
}

// Lays out the host's current content in the light appearance and parses its accessibility
// description, which is the one Text, as an int. QString::toInt gives 0 when the text is not a
// number.
int shownNumber(const WidgetHost& host)
{
    // Static so that the measurer whose address goes into the layout request outlives every call.
    static const Testing::FixedTextMeasurer measurer;
    const LaidOutNode root =
        layoutWidget(host.content(), host.family(), {{}, Appearance::light, {}, &measurer});
    return accessibilityDescription(root).toInt();
}

class WidgetHostTest : public ::testing::Test
{
protected:
    // A fixed start time, so every date in these tests is an offset from a known value rather than
    // from the real clock.
    Date start = Date::fromUnixSeconds(1'700'000'000);
    Date now = start;
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    // Reads `now` at each call, so assigning `now` moves the host's time without any waiting.
    WidgetHost::Clock clock = [this] { return now; };
};

// Constructing the host makes the first request and shows entry 1, before the counter below is
// connected.
TEST_F(WidgetHostTest, ShowsTheEntryWhoseDateHasComeAndAsksAgainAtTheReloadDate)
{
    provider->entries = {{start, 1}, {start.addingSeconds(60), 2}, {start.addingSeconds(120), 3}};
    provider->policy = TimelineReloadPolicy::after(start.addingSeconds(3600));
    WidgetHost host(numberWidget(provider), WidgetFamily::systemSmall, clock);
    int changes = 0;
    QObject::connect(&host, &WidgetHost::contentChanged, [&] { ++changes; });

    EXPECT_EQ(shownNumber(host), 1);

    now = start.addingSeconds(59.9); // an early wake-up changes nothing
    host.wake();
    EXPECT_EQ(shownNumber(host), 1);
    EXPECT_EQ(changes, 0);

    // At start + 130 the entries at 60 and 120 have both passed; the host shows the later one, 3,
    // and emits one change. No request is made because the reload is due at 3600.
    now = start.addingSeconds(130);
    host.wake();
    EXPECT_EQ(shownNumber(host), 3);
    EXPECT_EQ(provider->timelineRequests, 1);

    // `now` is still start + 130 here, so the replacement entry is already due when the reload at
    // 3600 fetches it.
    provider->entries = {{now, 4}};
    now = start.addingSeconds(3600);
    host.wake();
    EXPECT_EQ(provider->timelineRequests, 2);
    EXPECT_EQ(shownNumber(host), 4);
    // One change at 130 and one at 3600; the early wake at 59.9 emitted none.
    EXPECT_EQ(changes, 2);
}

TEST_F(WidgetHostTest, ReloadPoliciesDecideWhenToAskAgain)
{
    struct Row
    {
        const char* name;
        TimelineReloadPolicy policy;
        std::optional<Date> reload;
    };
    // Each row lists a policy and the reload date it should give over entries at start and start +
    // 300. atEnd reloads at the last entry's date, never gives no date, and after(start) is pushed
    // to start + minimumReloadInterval.
    const Row rows[] = {
        {"after", TimelineReloadPolicy::after(start.addingSeconds(3600)), start.addingSeconds(3600)},
        {"atEnd", TimelineReloadPolicy::atEnd(), start.addingSeconds(300)},
        {"never", TimelineReloadPolicy::never(), std::nullopt},
        // An immediate reload is held back so that the provider cannot keep the
        // host busy.
        {"after now", TimelineReloadPolicy::after(start),
         start.addingSeconds(TimelineScheduler::minimumReloadInterval)},
    };
    for (const Row& row : rows) {
        provider->entries = {{start, 1}, {start.addingSeconds(300), 2}};
        provider->policy = row.policy;
        // A fresh host per row makes its first request when it is constructed, so reloadDate is
        // read without any wake().
        const WidgetHost host(numberWidget(provider), WidgetFamily::systemSmall, clock);
        EXPECT_EQ(host.reloadDate(), row.reload) << row.name;
    }
}

// Runs on the real clock, so the reload has to come from the host's own timer. Because an
// immediate reload is held back, the wait spans at least minimumReloadInterval.
TEST_F(WidgetHostTest, AsksAgainWhenTheTimerFires)
{
    provider->entries = {{Date::now(), 1}};
    provider->policy = TimelineReloadPolicy::after(Date::now());
    WidgetHost host(numberWidget(provider), WidgetFamily::systemSmall);
    // Swapped after construction, so only the timer-driven second request can show 2.
    provider->entries = {{Date::now(), 2}};
    ASSERT_TRUE(Testing::waitFor([&] { return provider->timelineRequests == 2; }));
    EXPECT_EQ(provider->timelineRequests, 2);
    EXPECT_EQ(shownNumber(host), 2);
}

// The next entry is 0.3 s away and the reload is an hour after it, so the change must come from a
// wake scheduled for the entry's date, with no new request.
TEST_F(WidgetHostTest, WakesAtTheNextEntrysDateBeforeTheReloadDate)
{
    const Date next = Date::now().addingSeconds(0.3);
    provider->entries = {{Date::now(), 1}, {next, 2}};
    provider->policy = TimelineReloadPolicy::after(next.addingSeconds(3600));
    WidgetHost host(numberWidget(provider), WidgetFamily::systemSmall);
    std::optional<Date> changedAt;
    QObject::connect(&host, &WidgetHost::contentChanged, [&] { changedAt = Date::now(); });
    ASSERT_TRUE(Testing::waitFor([&] { return changedAt.has_value(); }));
    // Checks that the change did not come before the entry's date.
    EXPECT_GE(*changedAt, next);
    EXPECT_EQ(shownNumber(host), 2);
    EXPECT_EQ(provider->timelineRequests, 1);
}

TEST_F(WidgetHostTest, ExplicitReloadAsksAtOnce)
{
    provider->entries = {{start, 1}};
    WidgetHost host(numberWidget(provider), WidgetFamily::systemSmall, clock);
    provider->entries = {{start, 5}};
    // reloadTimeline asks at once, so the count and the shown number are already updated when it
    // returns, with no wake or wait.
    host.reloadTimeline();
    EXPECT_EQ(provider->timelineRequests, 2);
    EXPECT_EQ(shownNumber(host), 5);
}

// For each family, the root fills the whole widget and carries the background and the link. The
// text stays inside a 16-point margin and is centred there; for the small family the inner area is
// 138 by 138 at (16, 16).
TEST(WidgetLayout, FillsTheWholeWidgetAndKeepsTheContentInsideTheMargin)
{
    static const Testing::FixedTextMeasurer measurer;
    const WidgetContent content = containerBackground(
        Text(QStringLiteral("hi")).frame({.maxWidth = infinity, .maxHeight = infinity}).widgetURL(numberLink),
        Color(0x102030, 0x405060));
    for (WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium}) {
        const QSizeF size = WidgetFamilies::size(family);
        const LaidOutNode root = layoutWidget(content, family, {{}, Appearance::dark, {}, &measurer});
        EXPECT_EQ(root.frame, QRectF(QPointF(0, 0), size));
        ASSERT_TRUE(root.background);
        // 0x405060 is the background's dark value, matching Appearance::dark in the layout
        // request.
        EXPECT_EQ(root.background->rgb, 0x405060u);
        // The link covers the margin too.
        EXPECT_EQ(root.link, numberLink);
        // The point (2, 2) lies in the margin, outside the text's frame, yet it still resolves to
        // the root's link.
        EXPECT_EQ(linkAt(root, {2, 2}), numberLink);

        const QJsonObject tree = treeJson(root);
        // A lambda cannot name itself, so it takes itself as `self` to recurse. It searches
        // depth-first and returns the first text node or nullptr.
        const auto text = [](const LaidOutNode& node, auto& self) -> const LaidOutNode* {
            if (node.kind == ViewKind::text) {
                return &node;
            }
            for (const LaidOutNode& child : node.children) {
                if (const LaidOutNode* found = self(child, self)) {
                    return found;
                }
            }
            return nullptr;
        };
        const LaidOutNode* shown = text(root, text);
        ASSERT_NE(shown, nullptr);
        const QRectF inside(QPointF(16, 16), size - QSizeF(32, 32));
        EXPECT_TRUE(inside.contains(shown->frame)) << size.width();
        // The frame fills the margin's inner area and centres the text, so the two centres
        // coincide.
        EXPECT_EQ(shown->frame.center(), inside.center());
    }
    EXPECT_EQ(WidgetFamilies::size(WidgetFamily::systemSmall), QSizeF(170, 170));
    EXPECT_EQ(WidgetFamilies::size(WidgetFamily::systemMedium), QSizeF(364, 170));
}

// The description joins the visible texts with ", ". An accessibility element with a label reads
// only that label, and hidden text is left out.
TEST(WidgetLayout, DescribesWhatAssistiveTechnologiesRead)
{
    static const Testing::FixedTextMeasurer measurer;
    const auto describe = [](const View& view) {
        return accessibilityDescription(
            layoutWidget({view, std::nullopt}, WidgetFamily::systemSmall, {{}, {}, {}, &measurer}));
    };
    const View lines = VStack({Text(QStringLiteral("Brenvo")), Text(QStringLiteral("Try again"))});
    EXPECT_EQ(describe(lines), QStringLiteral("Brenvo, Try again"));
    EXPECT_EQ(describe(lines.accessibilityElement().accessibilityLabel(QStringLiteral("Summary."))),
              QStringLiteral("Summary."));
    EXPECT_EQ(describe(VStack(
                  {Text(QStringLiteral("seen")), Text(QStringLiteral("unseen")).accessibilityHidden()})),
              QStringLiteral("seen"));
}

// The view sizes itself to the medium family, 364 by 170, and names itself by the widget's
// accessibility description. It picks the appearance from its palette's window colour and reports
// a clicked link through linkActivated.
TEST_F(WidgetHostTest, ViewDrawsTheWidgetNamesItAndReportsClicks)
{
    provider->entries = {{start, 42}};
    WidgetHost host(numberWidget(provider), WidgetFamily::systemMedium, clock);
    WidgetHostView view(&host);
    view.resize(view.sizeHint());
    EXPECT_EQ(view.sizeHint(), QSize(364, 170));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("42"));

    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    view.setPalette(dark);
    EXPECT_EQ(view.appearance(), Appearance::dark);
    // Inside the widget's margin, and in a rounded-off corner.
    const QPoint margin(8, 85);
    EXPECT_EQ(view.grab().toImage().pixelColor(margin), QColor(0x405060));
    EXPECT_NE(view.grab().toImage().pixelColor(1, 1), QColor(0x405060));
    QPalette light = view.palette();
    light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    view.setPalette(light);
    EXPECT_EQ(view.appearance(), Appearance::light);
    // With a light window colour the background takes its light value, 0x102030.
    EXPECT_EQ(view.grab().toImage().pixelColor(margin), QColor(0x102030));

    provider->entries = {{start, 7}};
    host.reloadTimeline();
    // The view's accessible name follows a reload at once.
    EXPECT_EQ(view.accessibleName(), QStringLiteral("7"));

    QList<QUrl> links;
    QObject::connect(&view, &WidgetHostView::linkActivated, [&](const QUrl& link) { links.append(link); });
    // Only a release event is sent, and the link is still expected. The point (3, 3) is in the
    // margin, so the root's link answers it.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(3, 3), view.mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_EQ(links, QList<QUrl>{numberLink});
}

} // namespace
} // namespace Platform
