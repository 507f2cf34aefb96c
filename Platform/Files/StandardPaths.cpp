#include "Platform/Files/StandardPaths.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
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

// The folder that holds path, an absolute path without "." or ".." components; empty for "/".
QString parentFolder(const QString& path)
{
    return path.left(std::max(path.lastIndexOf(QLatin1Char('/')), qsizetype(0)));
}

bool isDirectory(const QString& path)
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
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
    // realpath and stat rather than QFileInfo, whose file engine would stay resident in every
    // program only for this.
    const std::unique_ptr<char, decltype(&std::free)> program(::realpath("/proc/self/exe", nullptr),
                                                              &std::free);
    const QString prefix = parentFolder(parentFolder(QFile::decodeName(program ? program.get() : "")));
    const QString beside = prefix + QStringLiteral("/share/") + name;
    // A helper installed in <prefix>/libexec/<package> is one folder deeper than the programs.
    const QString helper = parentFolder(prefix) + QStringLiteral("/share/") + name;
    return isDirectory(beside) || !isDirectory(helper) ? beside : helper;
}

} // namespace Platform::StandardPaths
