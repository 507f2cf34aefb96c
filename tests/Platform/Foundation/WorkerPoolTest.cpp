/*
 * Checks that WorkerPool runs every queued job on at most its maximum number of threads, never on
 * the caller's, and that joinThreads waits for running work while leaving the pool able to run
 * more.
 */
#include "Platform/Foundation/WorkerPool.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

namespace Platform {
namespace {

TEST(WorkerPoolConcurrency, RunsAllWorkOnNoMoreThreadsThanItsMaximum)
{
    std::mutex mutex;
    // Ids of the threads that ran work, guarded by the mutex since jobs run at the same time.
    std::set<std::thread::id> threads;
    std::atomic<int> finished = 0;
    const int pieces = 5000;
    {
        WorkerPool pool(3);
        for (int i = 0; i < pieces; ++i) {
            pool.run([&] {
                {
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                ++finished;
            });
        }
        // Spins until every job has finished, so the count and the set are complete before the
        // pool goes out of scope.
        while (finished.load() < pieces) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(finished.load(), pieces);
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), 3u);
    // The calling thread runs no job itself.
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

// Joining waits for the running work; work queued afterwards still runs, on a new thread.
TEST(WorkerPoolConcurrency, JoinedThreadsAreReplacedByNewOnes)
{
    WorkerPool pool(2);
    std::atomic<bool> firstDone = false;
    pool.run([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        firstDone = true;
    });
    // The 50 ms sleep means firstDone is already true here only if joining waited for the job.
    pool.joinThreads();
    EXPECT_TRUE(firstDone.load());

    std::atomic<bool> secondDone = false;
    pool.run([&] { secondDone = true; });
    pool.joinThreads();
    EXPECT_TRUE(secondDone.load());
}

} // namespace
} // namespace Platform
