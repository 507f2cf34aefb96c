#pragma once

#include <functional>

namespace Platform {

// The main thread's queue: work posted here runs on the thread of the Qt application object,
// one piece at a time, in the order it was posted, on a later turn of its event loop.
namespace MainQueue {

// Queues work for the main thread; callable from any thread and never runs work before it
// returns. Work posted when no application object exists, or after it is gone, never runs.
void post(std::function<void()> work);

// Whether the calling thread is the main thread.
bool isMainThread();

} // namespace MainQueue

} // namespace Platform
