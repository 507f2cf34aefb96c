#pragma once

#include <exception>

namespace Platform {

// An error of the platform's Cocoa domain: a code with an empty user-info dictionary.
// Two errors are equal exactly when their codes are; what() is the platform's English description.
class CocoaError : public std::exception
{
public:
    enum Code : int {
        fileReadNoPermission = 257,
        fileReadCorruptFile = 259,
        fileReadTooLarge = 263,
        fileWriteNoPermission = 513,
        userCancelled = 3072,
    };

    explicit CocoaError(int code);

    int code() const { return m_code; }

    // The description the platform gives the code, e.g. "The operation was cancelled.".
    const char* what() const noexcept override;

    friend bool operator==(const CocoaError& a, const CocoaError& b) { return a.m_code == b.m_code; }

private:
    int m_code;
};

} // namespace Platform
