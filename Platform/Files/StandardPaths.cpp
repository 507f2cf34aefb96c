#include "Platform/Files/StandardPaths.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"

#include <QDir>
#include <algorithm>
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

// The folder that holds path, an absolute path without "." or ".." components; empty for "/".
// String work rather than QFileInfo, whose file engine would stay resident in every program only
// for this.
QString parentFolder(const QString& path)
{
    return path.left(std::max(path.lastIndexOf(QLatin1Char('/')), qsizetype(0)));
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

QString runningProgramFolder()
{
    try {
        return parentFolder(FileOperations::system().realPath(QStringLiteral("/proc/self/exe")));
    } catch (const SystemError&) {
        return {};
    }
}

QString siblingProgram(const QString& name, const QString& fromProgramFolder)
{
    const QString folder = runningProgramFolder();
    const QString beside = folder + u'/' + name;
    if (FileOperations::system().canExecute(beside)) {
        return beside;
    }
    return QDir::cleanPath(folder + u'/' + fromProgramFolder + u'/' + name);
}

QString installedDataDirectory(const QString& name)
{
    const QString prefix = parentFolder(runningProgramFolder());
    const QString beside = prefix + QStringLiteral("/share/") + name;
    // A helper installed in <prefix>/libexec/<package> is one folder deeper than the programs.
    const QString helper = parentFolder(prefix) + QStringLiteral("/share/") + name;
    const FileOperations& files = FileOperations::system();
    return files.isFolder(beside) || !files.isFolder(helper) ? beside : helper;
}

} // namespace Platform::StandardPaths
