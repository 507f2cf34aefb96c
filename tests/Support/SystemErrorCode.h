#pragma once

#include "Platform/Base/SystemError.h"

#include <utility>

namespace Testing {

// Runs the action and returns the errno of the Platform::SystemError it throws (0 when it throws
// none).
template <typename Action> int errorCodeOf(Action&& action)
{
    try {
        std::forward<Action>(action)();
    } catch (const Platform::SystemError& error) {
        return error.code();
    }
    return 0;
}

} // namespace Testing
