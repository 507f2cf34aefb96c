/*
 * Checks that a DispatchGroup counts enter and leave calls and, once the count reaches zero, runs
 * its notify callback exactly once on the main thread, never inside notify itself. It also checks
 * that MainQueue::post from another thread keeps posting order. The tests drive the main loop
 * themselves with runMainLoopUntil and drainMainLoop, so queued work runs only when a test lets
 * it.
 */
#include "Platform/Process/DispatchGroup.h"

#include "Platform/Process/MainQueue.h"
#include "tests/Support/MainLoop.h"
#include "tests/Support/QtPrinters.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// The parameter is how many pieces are entered before notify; zero checks a group with nothing
// entered.
class DispatchGroupConcurrency : public ::testing::TestWithParam<int>
{};

// Every piece of work enters on the main thread, then worker threads finish the pieces in an
// interleaved order; the notification must run once, on the main thread, after the last leave.
TEST_P(DispatchGroupConcurrency, NotifiesOnceOnMainThreadAfterLastLeave)
{
    const int pieces = GetParam();
    DispatchGroup group;
    // Atomic because the eight workers increment it concurrently while the main thread reads it
    // inside the callback.
    std::atomic<int> finished = 0;
    for (int i = 0; i < pieces; ++i) {
        group.enter();
    }
    int notifications = 0;
    int finishedWhenNotified = -1;
    bool ranOnMainThread = false;
    group.notify([&] {
        ++notifications;
        finishedWhenNotified = finished.load();
        ranOnMainThread = MainQueue::isMainThread();
    });
    EXPECT_EQ(notifications, 0) << "notify must never run before it returns";

    std::vector<std::thread> workers;
    const int threadCount = 8;
    for (int t = 0; t < threadCount; ++t) {
        workers.emplace_back([&, t] {
            // Thread t takes pieces t, t+8, t+16 and so on: with 1000 pieces each thread leaves
            // 125 times, and with 0 or 1 pieces most threads leave nothing.
            for (int i = t; i < pieces; i += threadCount) {
                ++finished;
                group.leave();
            }
        });
    }
    // The workers may still be running here, so the notification is awaited first; joining and
    // then draining afterwards lets a second, late notification show up in the count.
    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return notifications > 0; }));
    for (std::thread& worker : workers) {
        worker.join();
    }
    Testing::drainMainLoop();

    EXPECT_EQ(notifications, 1);
    // Each increment comes before its leave, so reading pieces here shows the callback ran after
    // every leave.
    EXPECT_EQ(finishedWhenNotified, pieces);
    EXPECT_TRUE(ranOnMainThread);
}

INSTANTIATE_TEST_SUITE_P(Pieces, DispatchGroupConcurrency, ::testing::Values(0, 1, 1000),
                         ::testing::PrintToStringParamName());

TEST(DispatchGroupTest, EmptyGroupNotifiesOnNextTurnOfTheLoop)
{
    DispatchGroup group;
    bool notified = false;
    group.notify([&] { notified = true; });
    // Even with nothing entered, the callback waits for the loop, so it is still unset right after
    // notify.
    EXPECT_FALSE(notified);
    Testing::drainMainLoop();
    EXPECT_TRUE(notified);
}

TEST(DispatchGroupTest, NotificationWaitsForEveryEnterBeforeIt)
{
    DispatchGroup group;
    group.enter();
    group.enter();
    bool notified = false;
    group.notify([&] { notified = true; });
    group.leave();
    Testing::drainMainLoop();
    // One leave of two leaves the count at one, so draining must not notify yet.
    EXPECT_FALSE(notified);
    group.leave();
    Testing::drainMainLoop();
    EXPECT_TRUE(notified);
}

TEST(MainQueueConcurrency, WorkFromOtherThreadsRunsOnMainThreadInPostingOrder)
{
    std::vector<int> order;
    bool allOnMainThread = true;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            MainQueue::post([&, i] {
                order.push_back(i);
                allOnMainThread = allOnMainThread && MainQueue::isMainThread();
            });
        }
    });
    // Joining before running the loop means all 100 posts are queued before any of them runs, so
    // the order depends on the queue alone.
    poster.join();
    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return order.size() == 100; }));
    EXPECT_TRUE(allOnMainThread);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    }
}

} // namespace
} // namespace Platform
