#pragma once

#include <functional>
#include <memory>

namespace Platform {

// Joins a number of pieces of work that finish on any thread: each piece enters the group before
// it starts and leaves it once when it is done. A notification registered with notify runs once,
// on the main thread, when the group next has no piece left in it. Copies share one group, so a
// copy may be handed to the work that leaves it.
class DispatchGroup
{
public:
    DispatchGroup();

    // Callable from any thread.
    void enter() const;

    // Callable from any thread, once per enter; leaving more often than entering is a fault of
    // the caller.
    void leave() const;

    // Registers work to run on the main thread when every piece that entered has left: at once
    // queued on the main thread when the group is empty now, otherwise queued by the last leave.
    // Register it after the enters it should wait for, or it may run before they start.
    void notify(std::function<void()> work) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Platform
