/*
 * Builds the path lists kept by a confined desktop Qt program. The readable list holds fixed
 * system folders, the user's font and icon folders found through the XDG variables or their
 * defaults, and the XDG data and configuration search paths. /dev/null is the only writable entry.
 */
#include "Platform/Security/ConfinementRules.h"

#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

#include <QDir>

namespace Platform {

namespace {

// The absolute folders of a colon-separated XDG list, or the fallback when it names none.
QStringList searchPath(const char* variable, const QStringList& fallback)
{
    QStringList folders;
    // Splitting skips empty entries and relative ones are dropped, so "/opt/share::rel:/usr/share"
    // gives /opt/share and /usr/share.
    for (const QString& folder : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder)) {
            folders.append(folder);
        }
    }
    // An unset variable, or one holding only relative entries, yields the fallback rather than an
    // empty list.
    return folders.isEmpty() ? fallback : folders;
}

// $VARIABLE when it is absolute, else the folder under the home folder.
QString userFolder(const char* variable, const QString& underHome)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls back, e.g. XDG_CACHE_HOME=cache gives the home
    // folder plus /.cache.
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + u'/' + underHome;
}

} // namespace

ConfinementRules ConfinementRules::forDesktopProgram()
{
    const QString dataHome = StandardPaths::dataHome();
    const QString configHome = userFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
    const QString cacheHome = userFolder("XDG_CACHE_HOME", QStringLiteral(".cache"));
    ConfinementRules rules;
    rules.readable = {QStringLiteral("/usr"),
                      QStringLiteral("/lib"),
                      QStringLiteral("/lib64"),
                      QStringLiteral("/etc"),
                      QStringLiteral("/var/cache/fontconfig"),
                      QStringLiteral("/var/lib/dbus"),
                      QStringLiteral("/proc"),
                      QStringLiteral("/sys"),
                      QStringLiteral("/dev"),
                      dataHome + QStringLiteral("/fonts"),
                      dataHome + QStringLiteral("/icons"),
                      QDir::homePath() + QStringLiteral("/.fonts"),
                      QDir::homePath() + QStringLiteral("/.icons"),
                      configHome + QStringLiteral("/fontconfig"),
                      cacheHome + QStringLiteral("/fontconfig"),
                      translationsDirectory()};
    // The search paths are appended after the fixed list, so a folder named in both appears twice
    // in readable.
    rules.readable +=
        searchPath("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    rules.readable += searchPath("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    rules.writable = {QStringLiteral("/dev/null")};
    return rules;
}

} // namespace Platform
