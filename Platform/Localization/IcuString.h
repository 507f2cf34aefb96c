#pragma once

#include <QString>
#include <unicode/unistr.h>

namespace Platform {

// Both hold UTF-16, so these copy code units without conversion.
inline icu::UnicodeString toUnicodeString(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

inline QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace Platform
