#include "Platform/Base/SystemError.h"

#include <system_error>

namespace Platform {

SystemError::SystemError(int code, QString operation, QString path)
    : m_code(code), m_operation(std::move(operation)), m_path(std::move(path))
{
    m_what =
        m_operation.toStdString() + ' ' + m_path.toStdString() + ": " + std::generic_category().message(code);
}

} // namespace Platform
