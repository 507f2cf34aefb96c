#include "Platform/Files/StandardPaths.h"

#include <QDir>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

namespace Platform::StandardPaths {

namespace {

// The value of an environment variable when it holds an absolute path; XDG says to ignore
// relative ones.
std::optional<QString> absolutePathFromEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value)) {
        return std::nullopt;
    }
    return QDir::cleanPath(value);
}

QString homeDirectory()
{
    if (const auto home = absolutePathFromEnvironment("HOME")) {
        return *home;
    }
    // Without $HOME, the password database still knows the user's home.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir));
    }
    return QStringLiteral("/");
}

bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

} // namespace

QString dataHome()
{
    return absolutePathFromEnvironment("XDG_DATA_HOME")
        .value_or(homeDirectory() + QStringLiteral("/.local/share"));
}

std::optional<QString> groupContainerPath(const QString& group)
{
    if (!isPlainFolderName(group)) {
        return std::nullopt;
    }
    return dataHome() + QStringLiteral("/group-containers/") + group;
}

QString installedDataDirectory(const QString& name)
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString folder = QFileInfo(program.canonicalFilePath()).absolutePath();
    const QString beside = QDir::cleanPath(folder + QStringLiteral("/../share/") + name);
    // A helper installed in <prefix>/libexec/<package> is one folder deeper than the programs.
    const QString helper = QDir::cleanPath(folder + QStringLiteral("/../../share/") + name);
    return QFileInfo(beside).isDir() || !QFileInfo(helper).isDir() ? beside : helper;
}

} // namespace Platform::StandardPaths
