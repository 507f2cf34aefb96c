#include "Platform/Process/MainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <deque>
#include <mutex>

namespace Platform::MainQueue {

namespace {

// The queued work is handed over under a standard mutex rather than inside the Qt event, so the
// hand-over from a worker to the main thread is visible to thread-checking tools.
struct PendingWork
{
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
};

PendingWork& pending()
{
    static PendingWork work;
    return work;
}

void runOne()
{
    std::function<void()> next;
    {
        std::lock_guard lock(pending().mutex);
        if (pending().queue.empty()) {
            return;
        }
        next = std::move(pending().queue.front());
        pending().queue.pop_front();
    }
    next();
}

} // namespace

void post(std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    {
        std::lock_guard lock(pending().mutex);
        pending().queue.push_back(std::move(work));
    }
    // One queued call per piece of work, so each piece gets its own turn of the event loop.
    QMetaObject::invokeMethod(application, &runOne, Qt::QueuedConnection);
}

bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace Platform::MainQueue
