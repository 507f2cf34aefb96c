#pragma once

#include <QString>
#include <exception>
#include <string>

namespace Platform {

// Wrong usage of a program's command line; message() is one sentence for the user, which the
// program prints with CommandLineConventions::usageErrorText.
class UsageError : public std::exception
{
public:
    explicit UsageError(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

} // namespace Platform
