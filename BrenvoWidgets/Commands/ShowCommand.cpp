#include "BrenvoWidgets/Commands/ShowCommand.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace BrenvoWidgets {

namespace {

int runShow(const QStringList& arguments, CommandEnvironment& environment)
{
    if (!arguments.isEmpty()) {
        throw UsageError{QStringLiteral("Unexpected argument \"%1\".").arg(arguments.first())};
    }
    const QByteArray program = QFile::encodeName(showProgramPath());
    environment.out.flush();
    environment.err.flush();
    char* const argv[] = {const_cast<char*>(program.constData()), nullptr};
    ::execv(program.constData(), argv);
    environment.err << QStringLiteral("brenvo-widgets show: Could not start %1: %2.\n")
                           .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(errno)));
    return 1;
}

} // namespace

QString showProgramPath()
{
    // Beside the running program in the build tree; in the libexec folder once installed.
    const QString folder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    const QString beside = folder + QStringLiteral("/brenvo-widgets-show");
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    return QDir::cleanPath(folder + QStringLiteral("/" BRENVO_SHOW_FROM_BIN "/brenvo-widgets-show"));
}

WidgetsCommand showCommand()
{
    return {QStringLiteral("show"), QString(), runShow};
}

} // namespace BrenvoWidgets
