/*
 * A counting join that all copies share through one State: enter and leave change the count under
 * its mutex, notify parks work while the count is positive, and the leave that brings the count to
 * zero hands all parked work to MainQueue.
 */
#include "Platform/Process/DispatchGroup.h"

#include "Platform/Process/MainQueue.h"

#include <QtGlobal>
#include <mutex>
#include <vector>

namespace Platform {

struct DispatchGroup::State
{
    std::mutex mutex;
    long long count = 0;
    std::vector<std::function<void()>> notifications;
};

DispatchGroup::DispatchGroup() : m_state(std::make_shared<State>())
{}

void DispatchGroup::enter() const
{
    std::lock_guard lock(m_state->mutex);
    ++m_state->count;
}

void DispatchGroup::leave() const
{
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_state->mutex);
        Q_ASSERT_X(m_state->count > 0, "DispatchGroup::leave", "leave without a matching enter");
        if (--m_state->count == 0) {
            // The swap empties the list under the lock, so each parked piece is posted once, and a
            // later round of enters starts with no notifications.
            due.swap(m_state->notifications);
        }
    }
    for (std::function<void()>& work : due) {
        // Posting happens after the lock is released, so no MainQueue call runs while the group's
        // mutex is held.
        MainQueue::post(std::move(work));
    }
}

void DispatchGroup::notify(std::function<void()> work) const
{
    {
        std::lock_guard lock(m_state->mutex);
        // With a count of zero the work is not parked; it is queued at once below.
        if (m_state->count > 0) {
            m_state->notifications.push_back(std::move(work));
            return;
        }
    }
    MainQueue::post(std::move(work));
}

} // namespace Platform
