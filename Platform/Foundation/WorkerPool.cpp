#include "Platform/Foundation/WorkerPool.h"

#include <algorithm>
#include <system_error>

namespace Platform {

WorkerPool::WorkerPool(unsigned maximumThreadCount) : m_maximumThreadCount(std::max(1u, maximumThreadCount))
{}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    joinAll();
}

void WorkerPool::joinThreads()
{
    {
        std::lock_guard lock(m_mutex);
        m_joining = true;
    }
    joinAll();
    std::lock_guard lock(m_mutex);
    m_threads.clear();
    m_joining = false;
}

void WorkerPool::joinAll()
{
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void WorkerPool::run(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
        // Threads are started only when work finds none waiting, so a small share starts few.
        if (m_idleThreadCount == 0 && m_threads.size() < m_maximumThreadCount) {
            try {
                m_threads.emplace_back([this] { this->work(); });
            } catch (const std::system_error&) {
                // The threads already running take the work; with none at all nothing could.
                if (m_threads.empty()) {
                    throw;
                }
            }
        }
    }
    m_wake.notify_one();
}

WorkerPool& WorkerPool::shared()
{
    // Loads are mostly kernel copies into the page cache, which stop gaining from more threads
    // at about one per core; at least four keep slow disks and blocked loads from stalling it.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 4u, 8u));
    return pool;
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(m_mutex);
            ++m_idleThreadCount;
            m_wake.wait(lock, [this] { return m_stopping || m_joining || !m_queue.empty(); });
            --m_idleThreadCount;
            if (m_stopping || (m_joining && m_queue.empty())) {
                return;
            }
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        next();
    }
}

} // namespace Platform
