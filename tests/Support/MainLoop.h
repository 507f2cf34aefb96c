#pragma once

#include <chrono>
#include <functional>

namespace Testing {

// Runs the main thread's event loop until done() holds or the timeout passes; returns done().
bool runMainLoopUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Runs the main thread's event loop until it has nothing left to do right now.
void drainMainLoop();

} // namespace Testing
