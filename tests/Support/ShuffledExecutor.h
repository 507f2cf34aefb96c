#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Testing {

// An executor for item providers whose work runs only when the test says so: in a shuffled
// order, on several threads at once, so that loads finish in an order unrelated to the order in
// which they were started.
class ShuffledExecutor
{
public:
    ShuffledExecutor() = default;
    ~ShuffledExecutor() { join(); }
    ShuffledExecutor(const ShuffledExecutor&) = delete;
    ShuffledExecutor& operator=(const ShuffledExecutor&) = delete;

    // Collects work; callable from any thread.
    void run(std::function<void()> work);

    // The number of pieces collected and not yet started.
    std::size_t pendingCount();

    // Shuffles the collected work with seed (or reverses it when seed is 0) and starts running
    // it on threadCount threads; returns at once.
    void start(unsigned threadCount, unsigned seed);

    // Waits until everything started has run.
    void join();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running;
    std::atomic<std::size_t> m_next = 0;
    std::vector<std::thread> m_threads;
};

} // namespace Testing
