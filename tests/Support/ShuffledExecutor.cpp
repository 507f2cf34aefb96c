/*
 * Collects work under a mutex until start() moves it into a running list, reorders it, and hands
 * it to worker threads through an atomic index. join() waits for those threads and empties the
 * list. start() calls join() first, so one batch finishes before the next is taken, and the
 * destructor calls it too.
 */
#include "tests/Support/ShuffledExecutor.h"

#include <algorithm>
#include <random>

namespace Testing {

void ShuffledExecutor::run(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(work));
}

std::size_t ShuffledExecutor::pendingCount()
{
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void ShuffledExecutor::start(unsigned threadCount, unsigned seed)
{
    join();
    {
        std::lock_guard lock(m_mutex);
        m_running.swap(m_pending);
        m_pending.clear();
    }
    // Seed 0 gives a fixed reversed order: work a, b, c runs as c, b, a. Any other seed gives a
    // shuffle that is the same each time for that seed.
    if (seed == 0) {
        std::reverse(m_running.begin(), m_running.end());
    } else {
        std::mt19937 random(seed);
        std::shuffle(m_running.begin(), m_running.end(), random);
    }
    m_next = 0;
    for (unsigned i = 0; i < threadCount; ++i) {
        m_threads.emplace_back([this] {
            // Each fetch-and-increment hands one index to one thread. With 5 items and 2 threads,
            // indices 0 to 4 run, and the values 5 and 6 end the two loops. m_running is read here
            // without the lock, and run() touches only m_pending.
            for (std::size_t index = m_next++; index < m_running.size(); index = m_next++) {
                m_running[index]();
            }
        });
    }
}

void ShuffledExecutor::join()
{
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    m_threads.clear();
    m_running.clear();
}

} // namespace Testing
