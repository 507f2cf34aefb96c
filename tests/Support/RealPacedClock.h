#pragma once

#include "Platform/Foundation/Date.h"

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

} // namespace Testing
