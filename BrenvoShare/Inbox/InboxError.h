#pragma once

#include "Platform/Base/CocoaError.h"
#include "Platform/Base/SystemError.h"

#include <exception>
#include <string>
#include <variant>

namespace BrenvoShare {

// What a share-inbox operation throws: either a Cocoa file error (codes 257, 259, 263, 513) or
// the platform's own error, passed on unchanged. Exactly one of cocoaError() and systemError()
// is set. A Cocoa error may carry the platform's error that caused it, which what() names on a
// line under the Cocoa description.
class InboxError : public std::exception
{
public:
    InboxError(Platform::CocoaError error) : m_error(std::move(error)) {}
    InboxError(Platform::SystemError error) : m_error(std::move(error)) {}
    InboxError(Platform::CocoaError error, const Platform::SystemError& cause);

    // Shorthand for InboxError(Platform::CocoaError(code)).
    static InboxError cocoa(int code) { return InboxError(Platform::CocoaError(code)); }

    const Platform::CocoaError* cocoaError() const { return std::get_if<Platform::CocoaError>(&m_error); }
    const Platform::SystemError* systemError() const { return std::get_if<Platform::SystemError>(&m_error); }

    const char* what() const noexcept override;

private:
    std::variant<Platform::CocoaError, Platform::SystemError> m_error;
    std::string m_whatWithCause;
};

// Runs a platform operation and returns its result, passing a Platform::SystemError it throws on
// unchanged inside an InboxError.
template <typename Operation> auto passingOnSystemErrors(Operation operation)
{
    try {
        return operation();
    } catch (const Platform::SystemError& error) {
        throw InboxError(error);
    }
}

} // namespace BrenvoShare
