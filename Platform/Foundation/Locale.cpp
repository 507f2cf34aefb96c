/*
 * Normalizes POSIX-style locale names into identifiers of the form language[_Script][_REGION], and
 * picks the process's locale from the environment. currentLocale takes the locale name from
 * LC_ALL, LC_MESSAGES or LANG, in that order. preferredLocale then walks the LANGUAGE list and
 * takes the first entry with a translation file somewhere in its lookup chain, falling back to the
 * locale name itself. lookupChain lists the fallbacks from the most specific identifier down to
 * the language alone. icuLocale hands the identifier to ICU, which decides the layout direction.
 */
#include "Platform/Foundation/Locale.h"

#include "Platform/Foundation/Localizer.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace {

const QString defaultIdentifier = QStringLiteral("en_US");

// language[_Script][_REGION] from "language[_Script][_REGION][.codeset][@modifier]", '-' or '_'
// between the parts.
QString canonicalIdentifier(const QString& name)
{
    // The "@modifier" and then the ".codeset" are cut off: "sr_RS.UTF-8@latin" becomes "sr_RS".
    QString base = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    // An empty name, C or POSIX means the default identifier.
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")) {
        return defaultIdentifier;
    }
    // The language is 2–3 letters, the script exactly 4 letters, and the region 2 letters or 3
    // digits such as "419". Anything else, like "english", falls back to the default.
    static const QRegularExpression form(
        QStringLiteral("^([A-Za-z]{2,3})(?:_([A-Za-z]{4}))?(?:_([A-Za-z]{2}|[0-9]{3}))?$"));
    const QRegularExpressionMatch match = form.match(base);
    if (!match.hasMatch()) {
        return defaultIdentifier;
    }
    // Each part gets its own case, so "ZH_hant_tw" becomes "zh_Hant_TW".
    QString identifier = match.captured(1).toLower();
    if (const QString script = match.captured(2); !script.isEmpty()) {
        identifier += QLatin1Char('_') + script.left(1).toUpper() + script.mid(1).toLower();
    }
    if (const QString region = match.captured(3); !region.isEmpty()) {
        identifier += QLatin1Char('_') + region.toUpper();
    }
    return identifier;
}

} // namespace

Locale::Locale() : m_identifier(defaultIdentifier)
{}

Locale::Locale(const QString& name) : m_identifier(canonicalIdentifier(name))
{}

QString Locale::languageCode() const
{
    // Takes the text before the first underscore: "zh_Hant_TW" gives "zh".
    return m_identifier.section(QLatin1Char('_'), 0, 0);
}

QStringList Locale::lookupChain() const
{
    QStringList chain;
    QString identifier = m_identifier;
    // Each turn drops the last "_part": "zh_Hant_TW", then "zh_Hant", then "zh". With no
    // underscore left the whole string is truncated to empty, which ends the loop.
    while (!identifier.isEmpty()) {
        chain.append(identifier);
        const qsizetype cut = identifier.lastIndexOf(QLatin1Char('_'));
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
    // Latin-1 loses nothing here, since identifiers are only ASCII letters, digits and
    // underscores.
    return icu::Locale(m_identifier.toLatin1().constData());
}

Locale preferredLocale(const QString& languageList, const QString& localeName,
                       const std::function<bool(const Locale&)>& hasStrings)
{
    // This strips the name the same way canonicalIdentifier does, so a C or POSIX locale ignores
    // LANGUAGE entirely and gives the default.
    const QString base = localeName.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")) {
        return Locale();
    }
    // LANGUAGE is colon-separated, like "fr:de". Entries are tried in order and empty ones are
    // skipped. Each entry is canonicalized first, so a malformed one is tested as en_US.
    for (const QString& entry : languageList.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (const Locale language(entry); hasStrings(language)) {
            return language;
        }
    }
    // When no entry has strings, the locale name decides, even if it has no translation file.
    return Locale(localeName);
}

Locale currentLocale()
{
    QString localeName;
    // The first variable that is set and non-empty wins.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            localeName = QString::fromLocal8Bit(value);
            break;
        }
    }
    return preferredLocale(qEnvironmentVariable("LANGUAGE"), localeName, [](const Locale& language) {
        // With no translations directory, no LANGUAGE entry is accepted.
        if (translationsDirectory().isEmpty()) {
            return false;
        }
        const QString directory = translationsDirectory() + QLatin1Char('/');
        const QStringList chain = language.lookupChain();
        // An entry counts if any identifier in its chain has a JSON file, so "fr_CA" is accepted
        // when only fr.json exists.
        return std::any_of(chain.begin(), chain.end(), [&](const QString& identifier) {
            return QFileInfo::exists(directory + identifier + QStringLiteral(".json"));
        });
    });
}

} // namespace Platform
