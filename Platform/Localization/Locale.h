#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <unicode/locid.h>

namespace Platform {

// A user locale: language with optional script and region, as in "de_DE", "pt_BR", "ar" or
// "zh_Hant_TW". Plain value; the default is en_US.
class Locale
{
public:
    Locale();

    // Accepts POSIX forms ("de_DE.UTF-8", "sr_RS@latin") and BCP 47 forms ("pt-BR"); the code set
    // and modifier are dropped. "C", "POSIX", an empty or malformed name give en_US.
    explicit Locale(const QString& name);

    // Canonical identifier: language, then script and region, joined by '_' ("pt_BR").
    QString identifier() const { return m_identifier; }

    // The identifiers whose string tables serve this locale, most specific first:
    // "zh_Hant_TW" -> "zh_Hant_TW", "zh_Hant", "zh"; "de_AT" -> "de_AT", "de".
    QStringList lookupChain() const;

    Qt::LayoutDirection layoutDirection() const;
    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

    icu::Locale icuLocale() const;

    friend bool operator==(const Locale&, const Locale&) = default;

private:
    QString m_identifier;
};

// The locale for messages from the environment's values: the first entry of `languageList` (GNU
// LANGUAGE, such as "ar:fr_FR") that `hasStrings` accepts, else `localeName` (the first of LC_ALL,
// LC_MESSAGES and LANG that is set). As in GNU gettext the list counts unless the locale is exactly
// "C" or "POSIX" (or unset), which give en_US; "C.UTF-8" honours it. Pure.
Locale preferredLocale(const QString& languageList, const QString& localeName,
                       const std::function<bool(const Locale&)>& hasStrings);

// The user's locale for messages, read anew on every call from LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG as preferredLocale() says; an entry of LANGUAGE counts when a string table serves it.
Locale currentLocale();

} // namespace Platform
