#include "BrenvoShare/Inbox/InboxError.h"

namespace BrenvoShare {

std::optional<int> InboxError::cocoaCode() const
{
    if (const auto* error = cocoaError()) {
        return error->code();
    }
    return std::nullopt;
}

const char* InboxError::what() const noexcept
{
    return std::visit([](const auto& error) { return error.what(); }, m_error);
}

} // namespace BrenvoShare
