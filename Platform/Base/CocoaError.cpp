/*
 * Gives each CocoaError its what() text by looking up its code in a fixed table of English
 * descriptions.
 */
#include "Platform/Base/CocoaError.h"

namespace Platform {

namespace {

// Returns string literals, whose static storage keeps what()'s pointer valid after the error is
// gone.
const char* descriptionOf(int code)
{
    switch (code) {
    case CocoaError::fileReadNoPermission:
        return "The file couldn’t be opened because you don’t have permission to view it.";
    case CocoaError::fileReadCorruptFile:
        return "The file couldn’t be opened because it isn’t in the correct format.";
    case CocoaError::fileReadTooLarge:
        return "The file couldn’t be opened because it is too large.";
    case CocoaError::fileWriteNoPermission:
        return "You don’t have permission to save the file.";
    case CocoaError::userCancelled:
        return "The operation was cancelled.";
    // Any code not listed, zero and negatives included, gets this generic sentence.
    default:
        return "The operation couldn’t be completed.";
    }
}

} // namespace

CocoaError::CocoaError(int code) : m_code(code)
{}

const char* CocoaError::what() const noexcept
{
    return descriptionOf(m_code);
}

} // namespace Platform
