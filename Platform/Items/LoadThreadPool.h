#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// A bounded set of threads that run item loads, oldest first. Loads are handed over under a
// standard mutex, so thread-checking tools see every hand-over and check the loads' own data.
// Threads start as loads wait and no thread is idle, up to the bound; idle threads wait for
// the next load until the pool is ended.
class LoadThreadPool
{
public:
    explicit LoadThreadPool(int maxThreads);
    // Drops the loads still queued and waits for the running ones; blocks.
    ~LoadThreadPool();

    LoadThreadPool(const LoadThreadPool&) = delete;
    LoadThreadPool& operator=(const LoadThreadPool&) = delete;

    // The process's pool: between four and eight threads, one per core.
    static LoadThreadPool& shared();

    // Queues a load; callable from any thread, loads included. Never runs it before returning.
    void run(std::function<void()> load);

    // Runs every queued load, those the loads queue included, and joins every thread; a later
    // load starts new ones. Blocks; never call it from a load.
    void end();

private:
    void serve();

    const std::size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_loadQueued;
    std::deque<std::function<void()>> m_loads;
    std::vector<std::jthread> m_threads;
    std::size_t m_idleThreads = 0;
    bool m_ending = false;
};

} // namespace Platform
