/*
 * Builds the what() text once, when the error is made.
 */
#include "Platform/Base/SystemError.h"

#include <system_error>

namespace Platform {

SystemError::SystemError(int code, QString operation, QString path, const std::string& description)
    : m_code(code), m_operation(std::move(operation)), m_path(std::move(path))
{
    // With no description given, the standard generic category's message for the errno value is
    // used.
    m_what = m_operation.toStdString() + ' ' + m_path.toStdString() + ": " +
             (description.empty() ? std::generic_category().message(code) : description);
}

} // namespace Platform
