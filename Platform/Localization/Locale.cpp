/*
 * Reduces locale names from the environment to a canonical language[_Script][_REGION] identifier,
 * using en_US for anything it cannot read. It also picks the user's message locale. currentLocale
 * takes the first non-empty value of LC_ALL, LC_MESSAGES or LANG. It then passes LANGUAGE to
 * preferredLocale, with a test that a string table file exists for some identifier in an entry's
 * lookup chain. Each call reads the environment and the file system again.
 */
#include "Platform/Localization/Locale.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Localization/Localizer.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace {

const QString defaultIdentifier = QStringLiteral("en_US");

bool isAsciiLetters(QStringView text, qsizetype minimum, qsizetype maximum)
{
    return text.size() >= minimum && text.size() <= maximum &&
           std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

bool isAsciiDigits(QStringView text, qsizetype count)
{
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// language[_Script][_REGION] from "language[_Script][_REGION][.codeset][@modifier]", '-' or '_'
// between the parts: a language of 2 or 3 letters, a script of 4, a region of 2 letters or 3
// digits. Read by hand rather than by a regular expression, which would load and compile PCRE2
// in every program for this one name.
QString canonicalIdentifier(const QString& name)
{
    // The modifier is cut before the code set: "sr_RS@latin" gives "sr_RS" and "de-DE.UTF-8" gives
    // "de_DE" after the next line.
    QString base = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    // This test runs after the code set is stripped, so "C.UTF-8" also gives en_US here.
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")) {
        return defaultIdentifier;
    }
    QList<QStringView> parts = QStringView(base).split(QLatin1Char('_'));
    // Empty parts are kept, so "de__DE" yields an empty region, which fails the check below and
    // gives en_US.
    if (parts.isEmpty() || parts.size() > 3 || !isAsciiLetters(parts.first(), 2, 3)) {
        return defaultIdentifier;
    }
    QString identifier = parts.takeFirst().toString().toLower();
    // Only a four-letter second part counts as a script: "zh-hant-tw" becomes "zh_Hant_TW".
    if (!parts.isEmpty() && isAsciiLetters(parts.first(), 4, 4)) {
        const QStringView script = parts.takeFirst();
        identifier +=
            QLatin1Char('_') + script.left(1).toString().toUpper() + script.mid(1).toString().toLower();
    }
    if (!parts.isEmpty()) {
        const QStringView region = parts.takeFirst();
        // A three-digit region such as "es_419" is accepted.
        if (!isAsciiLetters(region, 2, 2) && !isAsciiDigits(region, 3)) {
            return defaultIdentifier;
        }
        identifier += QLatin1Char('_') + region.toString().toUpper();
    }
    // Any part left over, as in "de_DE_x", makes the whole name invalid.
    return parts.isEmpty() ? identifier : defaultIdentifier;
}

} // namespace

Locale::Locale() : m_identifier(defaultIdentifier)
{}

Locale::Locale(const QString& name) : m_identifier(canonicalIdentifier(name))
{}

QStringList Locale::lookupChain() const
{
    QStringList chain;
    QString identifier = m_identifier;
    while (!identifier.isEmpty()) {
        chain.append(identifier);
        const qsizetype cut = identifier.lastIndexOf(QLatin1Char('_'));
        // Each pass drops the last part. When no '_' remains, truncating to 0 ends the loop after
        // the bare language.
        identifier.truncate(cut < 0 ? 0 : cut);
    }
    return chain;
}

Qt::LayoutDirection Locale::layoutDirection() const
{
    return icuLocale().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

icu::Locale Locale::icuLocale() const
{
    // The identifier holds only ASCII letters, digits and '_', so Latin-1 loses nothing.
    return icu::Locale(m_identifier.toLatin1().constData());
}

Locale preferredLocale(const QString& languageList, const QString& localeName,
                       const std::function<bool(const Locale&)>& hasStrings)
{
    // Only the plain C locale turns the list off, as in gettext: "C.UTF-8" (Debian's default when
    // no locale is chosen) still honours it.
    if (localeName.isEmpty() || localeName == QLatin1String("C") || localeName == QLatin1String("POSIX")) {
        return Locale();
    }
    // Empty entries, as in "ar::fr", are skipped. Each entry is canonicalized by Locale, so a
    // malformed one is tested as en_US.
    for (const QString& entry : languageList.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (const Locale language(entry); hasStrings(language)) {
            return language;
        }
    }
    // localeName is canonicalized here, so "C.UTF-8" ends as en_US.
    return Locale(localeName);
}

Locale currentLocale()
{
    QString localeName;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the search moves on.
        if (value != nullptr && *value != '\0') {
            localeName = QString::fromLocal8Bit(value);
            break;
        }
    }
    return preferredLocale(qEnvironmentVariable("LANGUAGE"), localeName, [](const Locale& language) {
        // Without a folder, no LANGUAGE entry can match, so the result comes from localeName.
        if (translationsDirectory().isEmpty()) {
            return false;
        }
        const QString directory = translationsDirectory() + QLatin1Char('/');
        const QStringList chain = language.lookupChain();
        // An entry counts if any table in its chain exists, so "fr_CA" is accepted when only
        // fr.json is present.
        return std::any_of(chain.begin(), chain.end(), [&](const QString& identifier) {
            return FileOperations::system().exists(directory + identifier + QStringLiteral(".json"));
        });
    });
}

} // namespace Platform
