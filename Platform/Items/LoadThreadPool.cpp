#include "Platform/Items/LoadThreadPool.h"

#include <algorithm>
#include <pthread.h>

namespace Platform {

LoadThreadPool::LoadThreadPool(int maxThreads)
    : m_maxThreads(static_cast<std::size_t>(std::max(maxThreads, 1)))
{}

LoadThreadPool::~LoadThreadPool()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_loads);
    }
    end();
}

// Loads are mostly kernel copies into the page cache, which stop gaining from more threads at
// about one per core; at least four keep slow disks and blocked loads from stalling the pool.
// However many loads are queued, no more threads run them, so a share of thousands of
// attachments costs a bounded number of threads and open files.
LoadThreadPool& LoadThreadPool::shared()
{
    static LoadThreadPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 4, 8));
    return pool;
}

void LoadThreadPool::run(std::function<void()> load)
{
    std::lock_guard lock(m_mutex);
    m_loads.push_back(std::move(load));
    if (m_loads.size() > m_idleThreads && m_threads.size() < m_maxThreads) {
        m_threads.emplace_back([this] { serve(); });
    } else {
        m_loadQueued.notify_one();
    }
}

void LoadThreadPool::end()
{
    std::unique_lock lock(m_mutex);
    m_ending = true;
    // A load may queue another and start a thread while the others end; that one is joined too.
    while (!m_threads.empty()) {
        std::vector<std::jthread> ending;
        ending.swap(m_threads);
        lock.unlock();
        m_loadQueued.notify_all();
        ending.clear(); // joins
        lock.lock();
    }
    m_ending = false;
}

void LoadThreadPool::serve()
{
    ::pthread_setname_np(::pthread_self(), "Item load");
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idleThreads;
        m_loadQueued.wait(lock, [this] { return !m_loads.empty() || m_ending; });
        --m_idleThreads;
        if (m_loads.empty()) {
            return;
        }
        std::function<void()> load = std::move(m_loads.front());
        m_loads.pop_front();
        lock.unlock();
        load();
        // Its captures go before the lock is taken again: their destructors may queue loads.
        load = nullptr;
        lock.lock();
    }
}

} // namespace Platform
