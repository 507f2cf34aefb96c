/*
 * Finds programs installed beside this one, and replaces this process with a panel program.
 */
#include "BrenvoShare/Commands/PanelProgramStart.h"

#include "Platform/Files/StandardPaths.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace BrenvoShare {

bool hasDisplayForPanel()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString panelProgramPath(const QString& name)
{
    return Platform::StandardPaths::siblingProgram(name, QStringLiteral(BRENVO_SHARE_PANEL_FROM_BIN));
}

// Returns only if execv fails, with the path and errno's text. Standard output and standard error
// are flushed first, because execv discards stdio buffers that have not been written.
QString startPanelProgram(const QString& name, char** argv)
{
    const QString path = panelProgramPath(name);
    const QByteArray program = QFile::encodeName(path);
    std::fflush(stdout);
    std::fflush(stderr);
    // argv[0] becomes the panel program's path; the arguments after it are passed as they came.
    char* const ownName = argv[0];
    argv[0] = const_cast<char*>(program.constData());
    ::execv(program.constData(), argv);
    // errno is saved before anything else can change it. argv[0] is then restored so the caller's
    // array is as it was.
    const int error = errno;
    argv[0] = ownName;
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace BrenvoShare
