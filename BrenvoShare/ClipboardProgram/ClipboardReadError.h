#pragma once

#include <stdexcept>

namespace BrenvoShare {

// The clipboard could not be read; what() is one sentence for the user, which the clipboard
// program writes to standard error.
class ClipboardReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace BrenvoShare
