#pragma once

#include "Platform/Localization/FormatArgument.h"
#include "Platform/Localization/Locale.h"

#include <QList>
#include <QString>

namespace Platform {

// Fills the printf-style placeholders of a localized format, left to right in one pass:
// "%lld" (also "%ld", "%d") takes the next argument as a whole number written in the locale's
// digits without grouping, "%@" the next argument as text, "%1$lld" / "%2$@" name the argument
// by its position (from 1), and "%%" is a percent sign. Filled text is never read again. A
// placeholder without a matching argument, or any other '%' sequence, is kept as it stands.
QString fillPlaceholders(const QString& format, const QList<FormatArgument>& arguments, const Locale& locale);

// A whole number in the locale's digits, without grouping ("12345"; "١٢٣٤٥" in Arabic).
QString localizedInteger(qint64 number, const Locale& locale);

} // namespace Platform
