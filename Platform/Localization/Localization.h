#pragma once

#include "Platform/Localization/FormatArgument.h"
#include "Platform/Localization/Locale.h"

#include <QString>
#include <initializer_list>

namespace Platform {

// The translation of a user-visible text, looked up by its English key in the string tables of
// locale (the user's current locale unless given). No entry: the key itself. Thread-safe; the
// tables of a locale are read once per process.
QString localizedString(const QString& key, const Locale& locale = currentLocale());

// The same for a text with figures: "%lld" takes a whole number, "%@" a text, in argument order;
// translations may name them by position ("%2$@ … %1$lld") and vary by the plural category of each
// number. No entry: the key itself with its arguments filled in ("%lld due" with 3 -> "3 due").
QString localizedFormat(const QString& key, std::initializer_list<FormatArgument> arguments,
                        const Locale& locale = currentLocale());

} // namespace Platform
