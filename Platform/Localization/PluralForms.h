#pragma once

#include "Platform/Localization/FormatArgument.h"
#include "Platform/Localization/Locale.h"

#include <QList>
#include <QString>
#include <optional>

namespace Platform {

// The MessageFormat stage of a translation (see StringTable): the pattern with each
// "{N, plural, ...}" replaced by the branch that argument N (counted from 1) selects in the
// grammar of `locale`, and ICU's quoting undone. The figures stay printf placeholders for
// fillPlaceholders. None for a pattern ICU refuses. The same result as
// pluralFormsByMessageFormat; patterns of nothing but text and plural arguments with number
// arguments are read without making an icu::MessageFormat, whose number formatting touches
// megabytes of ICU's code and data that the plural rules alone do not need.
std::optional<QString> choosePluralForms(const QString& pattern, const QList<FormatArgument>& arguments,
                                         const Locale& locale);

// choosePluralForms by an icu::MessageFormat, for every pattern ICU reads.
std::optional<QString> pluralFormsByMessageFormat(const QString& pattern,
                                                  const QList<FormatArgument>& arguments,
                                                  const Locale& locale);

} // namespace Platform
