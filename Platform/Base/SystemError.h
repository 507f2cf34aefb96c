#pragma once

#include <QString>
#include <exception>
#include <string>

namespace Platform {

// A failed operating-system call of a file operation: the errno value, the name of the operation
// that failed ("copy", "open", "rename", ...) and the path it worked on.
class SystemError : public std::exception
{
public:
    SystemError(int code, QString operation, QString path);

    int code() const noexcept { return m_code; }
    const QString& operation() const noexcept { return m_operation; }
    const QString& path() const noexcept { return m_path; }

    // "<operation> <path>: <description of errno>", UTF-8.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    QString m_operation;
    QString m_path;
    std::string m_what;
};

} // namespace Platform
