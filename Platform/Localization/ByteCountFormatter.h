#pragma once

#include "Platform/Localization/Locale.h"

#include <QString>
#include <QtGlobal>

namespace Platform {

// Byte counts for people, in the file style: decimal units (1 KB = 1,000 bytes) named by the
// string tables ("Zero KB", "1 byte", "999 bytes", "1 KB", "1.2 MB", "1.23 GB"), no fraction
// digits for bytes and KB, at most one for MB and at most two from GB up, trailing zeros dropped,
// rounded half to even, the number in the locale's form ("1,2 MB" in German). A count that would
// round to 1,000 of a unit is shown in the next unit (999,999 bytes is "1 MB").
class ByteCountFormatter
{
public:
    explicit ByteCountFormatter(Locale locale = currentLocale()) : m_locale(std::move(locale)) {}

    QString string(qint64 byteCount) const;

    // In the user's current locale.
    static QString stringFromByteCount(qint64 byteCount) { return ByteCountFormatter().string(byteCount); }

private:
    Locale m_locale;
};

} // namespace Platform
