#include "Platform/Items/LoadThreadPool.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace Platform {
namespace {

// Each load queues the next one after the pool has begun to end, so the threads it started
// first may have gone by the time the last load is queued.
TEST(LoadThreadPoolConcurrency, EndingRunsTheLoadsThatLoadsQueue)
{
    LoadThreadPool pool(2);
    const int chain = 20;
    std::atomic<int> finished = 0;
    std::function<void(int)> queue = [&](int remaining) {
        pool.run([&, remaining] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++finished;
            if (remaining > 1) {
                queue(remaining - 1);
            }
        });
    };
    queue(chain);
    pool.end();
    EXPECT_EQ(finished.load(), chain);
}

} // namespace
} // namespace Platform
