#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// Worker threads that run queued work in the order it was queued, several pieces at once. A
// thread is started when work arrives and no thread is waiting for some, up to the pool's
// maximum; however much work is queued, no more threads ever run it, so a share of thousands of
// attachments costs a bounded number of threads and open files.
class WorkerPool
{
public:
    explicit WorkerPool(unsigned maximumThreadCount);
    // Waits for the work that is running, drops the work still queued and joins the threads.
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues work; never blocks and never runs it on the calling thread. Work must not wait for
    // other queued work, or a full pool could wait for itself.
    void run(std::function<void()> work);

    // Runs the queued work to its end and joins every thread; work queued later starts new
    // threads. Threads inherit what their starter may do, so a process that confines itself
    // first ends the threads it started before. Blocks; call it while no other thread queues work.
    void joinThreads();

    // The process's pool for loads of item providers, created on first use.
    static WorkerPool& shared();

private:
    void work();
    // Wakes every thread and joins it; each ends as m_stopping or m_joining tells it.
    void joinAll();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    bool m_joining = false;
    const std::size_t m_maximumThreadCount;
    std::size_t m_idleThreadCount = 0;
    std::vector<std::thread> m_threads;
};

} // namespace Platform
