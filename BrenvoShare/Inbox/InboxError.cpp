/*
 * A Cocoa error and its cause are joined into one message, built once; what() prefers it and
 * otherwise asks the held error.
 */
#include "BrenvoShare/Inbox/InboxError.h"

namespace BrenvoShare {

// The initialiser of m_whatWithCause reads m_error, which works only because m_error is declared,
// and so initialised, first.
InboxError::InboxError(Platform::CocoaError error, const Platform::SystemError& cause)
    : m_error(std::move(error)),
      m_whatWithCause(std::string(std::get<Platform::CocoaError>(m_error).what()) + '\n' + cause.what())
{}

const char* InboxError::what() const noexcept
{
    if (!m_whatWithCause.empty()) {
        return m_whatWithCause.c_str();
    }
    return std::visit([](const auto& error) { return error.what(); }, m_error);
}

} // namespace BrenvoShare
