/*
 * Tests BrenvoProvider's placeholder, getSnapshot and getTimeline. The fixture injects a store
 * that counts its loads, a clock that moves on 0.25 s at every reading, and an hour-later
 * calendar, so each expected date shows which reading produced it and loads shows how often the
 * store was read. Two more tests use the real clock and calendar, and eight threads asking at once
 * over the real defaults store, whose answers must match one thread's.
 */
#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"

#include "BrenvoWidgets/Snapshot/ContentState.h"
#include "BrenvoWidgets/Snapshot/SampleHeatCounts.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/BrenvoWidgets/WidgetPrinters.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using Platform::TimelineProviderContext;

// The provider's sample record: version 1, 12 due, streak 6 and the sample heat counts, dated as
// asked.
const WidgetSnapshot sample(Date updatedAt)
{
    return WidgetSnapshot(1, 12, 6, sampleHeatCounts(), updatedAt);
}

// A provider over a stored snapshot (or none) and a clock that moves on 0.25 s at every reading,
// so that each reading of the time is told apart.
class BrenvoProviderTest : public ::testing::Test
{
protected:
    // Each call makes a fresh provider over the same fixture state, so loads and clock accumulate
    // across providers within a test.
    BrenvoProvider provider(
        std::optional<WidgetSnapshot> stored, std::function<std::optional<Date>(Date)> oneHourLater =
                                                  [](Date date) { return date.addingSeconds(3600); })
    {
        // Every load, whatever the request, adds one to loads before returning the record as
        // given.
        return BrenvoProvider({[this, stored] {
                                   ++loads;
                                   return stored;
                               },
                               [this] { return Date{clock += 0.25}; }, std::move(oneHourLater)});
    }

    // Asks for a snapshot and expects the completion to run exactly once before getSnapshot
    // returns; value() throws if it never ran.
    BrenvoEntry snapshotEntry(const BrenvoProvider& provider, bool isPreview)
    {
        std::optional<BrenvoEntry> received;
        int calls = 0;
        provider.getSnapshot(TimelineProviderContext{isPreview}, [&](BrenvoEntry entry) {
            ++calls;
            received = std::move(entry);
        });
        EXPECT_EQ(calls, 1);
        return received.value();
    }

    Platform::Timeline<BrenvoEntry> timeline(const BrenvoProvider& provider, bool isPreview)
    {
        std::optional<Platform::Timeline<BrenvoEntry>> received;
        int calls = 0;
        provider.getTimeline(TimelineProviderContext{isPreview}, [&](Platform::Timeline<BrenvoEntry> built) {
            ++calls;
            received = std::move(built);
        });
        EXPECT_EQ(calls, 1);
        return received.value();
    }

    // Starts at 1000, so the readings come as 1000.25, 1000.5, 1000.75 and so on; tests set it
    // back to replay them.
    double clock = 1000;
    int loads = 0;
};

// Version 1, 3 due, streak 2, dated 30 days before the clock's start, so it is far from current.
const WidgetSnapshot monthOld(1, 3, 2, {1}, Date{1000 - 30 * 86400.0});

TEST_F(BrenvoProviderTest, placeholderIsTheSampleWhateverIsStored)
{
    // The placeholder never loads the store. Its entry takes the first reading, 1000.25, and the
    // sample inside it takes the second, 1000.5, which is still current at the entry's date.
    const BrenvoEntry entry = provider(monthOld).placeholder(TimelineProviderContext{});
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(entry, (BrenvoEntry{Date{1000.25}, sample(Date{1000.5})}));
    EXPECT_EQ(ContentState::classify(entry.snapshot, entry.date).kind(), ContentState::Case::current);
}

TEST_F(BrenvoProviderTest, snapshotFallsBackToTheSampleOnlyInAPreview)
{
    // A non-preview request over an empty store takes one reading and gives an entry with no
    // snapshot.
    EXPECT_EQ(snapshotEntry(provider(std::nullopt), false), (BrenvoEntry{Date{1000.25}, std::nullopt}));
    // Reset so the preview run's readings start again at 1000.25.
    clock = 1000;
    // The sample's entry reads the time twice (its date, then its record's), then the entry's.
    EXPECT_EQ(snapshotEntry(provider(std::nullopt), true),
              (BrenvoEntry{Date{1000.75}, sample(Date{1000.5})}));
    // A stored record wins over the sample, preview or not, however old it is.
    for (const bool isPreview : {false, true}) {
        EXPECT_EQ(snapshotEntry(provider(monthOld), isPreview).snapshot, monthOld);
    }
    // One load for each of the four getSnapshot calls.
    EXPECT_EQ(loads, 4);
}

TEST_F(BrenvoProviderTest, timelineHoldsOneEntryAndReloadsAnHourLater)
{
    for (const std::optional<WidgetSnapshot>& stored :
         {std::optional<WidgetSnapshot>(), std::optional(monthOld)}) {
        for (const bool isPreview : {false, true}) {
            // The entry takes the first reading after before, and the reload is an hour after the
            // second: from 1000, the entry is at 1000.25 and the reload at 4600.5.
            const double before = clock;
            const Platform::Timeline<BrenvoEntry> built = timeline(provider(stored), isPreview);
            ASSERT_EQ(built.entries.size(), 1);
            // Even in a preview an empty store gives an entry with no snapshot, because the
            // timeline does not fall back to the sample.
            EXPECT_EQ(built.entries[0], (BrenvoEntry{Date{before + 0.25}, stored}));
            EXPECT_EQ(built.policy, Platform::TimelineReloadPolicy::after(Date{before + 0.5 + 3600}));
        }
    }
    // Four timelines, one load each.
    EXPECT_EQ(loads, 4);
}

TEST_F(BrenvoProviderTest, timelineReloadsAtOnceWhenTheCalendarYieldsNoDate)
{
    const Platform::Timeline<BrenvoEntry> built =
        timeline(provider(monthOld, [](Date) { return std::nullopt; }), false);
    // With no date from the calendar, the entry still takes 1000.25, the calendar gets the 1000.5
    // reading, and the reload comes at a further reading, 1000.75, with no hour added.
    EXPECT_EQ(built.entries, (QList<BrenvoEntry>{{Date{1000.25}, monthOld}}));
    EXPECT_EQ(built.policy, Platform::TimelineReloadPolicy::after(Date{1000.75}));
}

TEST(BrenvoProvider, realClockAndCalendarReloadOneHourAfterNow)
{
    // Only the loader is given, so the clock and calendar are the provider's defaults, and the
    // dates are bounded by readings of the real clock taken around the call.
    const BrenvoProvider provider({[] { return std::nullopt; }});
    const Date before = Date::now();
    std::optional<Platform::Timeline<BrenvoEntry>> built;
    provider.getTimeline(TimelineProviderContext{},
                         [&](Platform::Timeline<BrenvoEntry> timeline) { built = timeline; });
    const Date after = Date::now();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->entries.size(), 1);
    EXPECT_GE(built->entries[0].date, before);
    EXPECT_LE(built->entries[0].date, after);
    // The policy must carry a date; value() throws if it has none.
    const Date reload = built->policy.date().value();
    EXPECT_GE(reload, before.addingSeconds(3600));
    EXPECT_LE(reload, after.addingSeconds(3600));
}

// The host may ask from several threads at once. Every thread reads the real store, as the
// widgets do, and (the test run alone, as ctest runs it) is among the first to ask for the sample.
TEST(BrenvoProviderConcurrency, ThreadsAskingAtOnceGetWhatOneThreadGets)
{
    // A fixed instant; the record is a minute older.
    const Date now = Date::fromUnixSeconds(1'714'557'600);
    const WidgetSnapshot stored(1, 3, 2, {0, 5}, now.addingSeconds(-60));
    // Writes the encoded record into the real defaults suite. No loader is given to the provider
    // below, so it reads that suite.
    std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::open(appGroupIdentifier);
    ASSERT_TRUE(defaults);
    defaults->set(snapshotDefaultsKey, encodeSnapshot(stored).value());

    BrenvoProvider::Dependencies dependencies;
    dependencies.now = [now] { return now; };
    dependencies.oneHourLater = [](Date date) { return std::optional(date.addingSeconds(3600)); };
    const BrenvoProvider provider(dependencies);
    struct Answers
    {
        BrenvoEntry placeholder;
        std::optional<BrenvoEntry> snapshot;
        std::optional<Platform::Timeline<BrenvoEntry>> timeline;
    };
    const auto ask = [&provider](Answers& answers) {
        answers.placeholder = provider.placeholder(TimelineProviderContext{});
        provider.getSnapshot(TimelineProviderContext{true},
                             [&](BrenvoEntry entry) { answers.snapshot = entry; });
        provider.getTimeline(TimelineProviderContext{},
                             [&](Platform::Timeline<BrenvoEntry> built) { answers.timeline = built; });
    };

    constexpr std::size_t threadCount = 8;
    // All eight threads wait at the latch until every one has arrived, so their calls overlap.
    std::latch start(threadCount);
    std::vector<Answers> answers(threadCount);
    {
        // The jthreads join when this block ends, so every answer is complete before the checks.
        std::vector<std::jthread> threads;
        for (Answers& mine : answers) {
            // mine refers to this thread's element; answers is never resized, so the reference
            // stays valid.
            threads.emplace_back([&] {
                start.arrive_and_wait();
                ask(mine);
            });
        }
    }
    Answers alone;
    // The baseline answers come from this thread alone, after the others have finished.
    ask(alone);
    // The placeholder is the sample at now, while the snapshot and the timeline both give the
    // stored record at now.
    EXPECT_EQ(alone.placeholder, (BrenvoEntry{now, sample(now)}));
    EXPECT_EQ(alone.snapshot, (BrenvoEntry{now, stored}));
    ASSERT_TRUE(alone.timeline);
    EXPECT_EQ(alone.timeline->entries, (QList<BrenvoEntry>{{now, stored}}));
    // Each thread's three answers must equal the baseline's.
    for (const Answers& answer : answers) {
        EXPECT_EQ(answer.placeholder, alone.placeholder);
        EXPECT_EQ(answer.snapshot, alone.snapshot);
        EXPECT_EQ(answer.timeline, alone.timeline);
    }
}

} // namespace
} // namespace BrenvoWidgets
