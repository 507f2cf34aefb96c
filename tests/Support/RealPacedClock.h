#pragma once

#include "Platform/Base/Date.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

namespace Testing {

// A clock set to `start` that then runs at the real pace, so that real timers fire when this
// clock reaches the dates they were set for.
inline std::function<Platform::Date()> realPacedClock(Platform::Date start)
{
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    return [start, elapsed] { return start.addingSeconds(double(elapsed->nsecsElapsed()) / 1e9); };
}

// A clock that stands at `start` until release() and then runs at the real pace, so a slow
// set-up (a sanitizer build, a busy machine) does not eat into the times a test waits for.
// Copies share the clock.
class HeldClock
{
public:
    explicit HeldClock(Platform::Date start) : m_start(start) {}

    Platform::Date operator()() const
    {
        return m_elapsed->isValid() ? m_start.addingSeconds(double(m_elapsed->nsecsElapsed()) / 1e9)
                                    : m_start;
    }

    void release() { m_elapsed->start(); }

private:
    Platform::Date m_start;
    std::shared_ptr<QElapsedTimer> m_elapsed = std::make_shared<QElapsedTimer>();
};

} // namespace Testing
