/*
 * Finds brenvo-widgets' helper programs and replaces the running process with one of them through
 * execv. The path and arguments are encoded into byte arrays that outlive the call. Buffered
 * output is flushed first, because execv discards the old process image. If execv returns, the
 * reason is written to err and 1 is returned.
 */
#include "BrenvoWidgets/Commands/HelperProgram.h"

#include "Platform/Files/StandardPaths.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace BrenvoWidgets {

QString helperProgramPath(const QString& name)
{
    // The folder relative to the program's own directory comes from the build-time macro
    // BRENVO_HELPERS_FROM_BIN.
    return Platform::StandardPaths::siblingProgram(name, QStringLiteral(BRENVO_HELPERS_FROM_BIN));
}

int handOverToHelper(const QString& command, const QString& name, const QStringList& arguments,
                     CommandEnvironment& environment)
{
    // The path uses the file-name encoding, and the arguments use the local 8-bit encoding.
    const QByteArray program = QFile::encodeName(helperProgramPath(name));
    QList<QByteArray> encoded;
    for (const QString& argument : arguments) {
        encoded.append(argument.toLocal8Bit());
    }
    // execv wants mutable char pointers; these point into the byte arrays above, which stay alive
    // until execv runs. argv[0] is the helper's path.
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (QByteArray& argument : encoded) {
        argv.push_back(argument.data());
    }
    // execv needs a null-terminated argument array.
    argv.push_back(nullptr);
    // What is still buffered would be lost with this process image.
    environment.out.flush();
    environment.err.flush();
    ::execv(program.constData(), argv.data());
    // execv returns only on failure, with errno giving the reason.
    environment.err << QStringLiteral("brenvo-widgets %1: Could not start %2: %3.\n")
                           .arg(command, QFile::decodeName(program),
                                QString::fromLocal8Bit(std::strerror(errno)));
    return 1;
}

} // namespace BrenvoWidgets
