#pragma once

#include <QString>
#include <exception>
#include <string>

namespace Platform {

// A failed operating-system call of a file operation: the errno value, the name of the operation
// that failed ("copy", "open", "rename", ...) and the path it worked on. A library that has its own
// words for a failure (SQLite's "file is not a database") gives them as the description, in place
// of the errno value's.
class SystemError : public std::exception
{
public:
    SystemError(int code, QString operation, QString path, const std::string& description = {});

    int code() const noexcept { return m_code; }
    const QString& operation() const noexcept { return m_operation; }
    const QString& path() const noexcept { return m_path; }

    // "<operation> <path>: <description>", UTF-8.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    QString m_operation;
    QString m_path;
    std::string m_what;
};

} // namespace Platform
