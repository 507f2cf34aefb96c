/*
 * Runs one Purpose share job over a local socket. The server name comes from the command line. The
 * program connects and reads the framed input until it is whole. It then starts brenvo-share on
 * the items, waits without limit for it to exit, and writes the end report back. Each socket step
 * waits at most socketTimeoutMs. An unreadable job gives exit status 1. Once the report is written
 * the program exits with 0, whatever brenvo-share's status, because that status travels in the
 * report.
 */
#include "BrenvoShare/PurposeProgram/PurposeProgram.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/PurposeProgram/PurposeJob.h"
#include "Platform/Process/ProgramEntry.h"
#include "Platform/Process/UsageError.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

namespace BrenvoShare {

namespace {

const QString programName = QStringLiteral("brenvo-share-purpose");

constexpr char usage[] =
    "Usage: brenvo-share-purpose --server SOCKET [--pluginType TYPE] [--pluginPath PATH]\n"
    "The job of Brenvo's entry in KDE's share menu, which starts it.\n";

constexpr int socketTimeoutMs = 30'000;

// The SOCKET of --server. Throws UsageError.
QString serverName(const QStringList& arguments)
{
    std::optional<QString> server;
    // Arguments come in option and value pairs: "--server s --pluginType Export" gives "s". A
    // later --server takes over from an earlier one. The values of the other two options are
    // checked for but not used.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        if (option != u"--server" && option != u"--pluginType" && option != u"--pluginPath") {
            throw Platform::UsageError(QStringLiteral("Unknown option %1.").arg(option));
        }
        // A lone option at the end has no value. The word after an option is always taken as its
        // value, even if it starts with "--".
        if (i + 1 >= arguments.size()) {
            throw Platform::UsageError(QStringLiteral("The option %1 needs a value.").arg(option));
        }
        if (option == u"--server") {
            server = arguments[i + 1];
        }
    }
    if (!server) {
        throw Platform::UsageError(QStringLiteral("The option --server is needed."));
    }
    return *server;
}

std::optional<QJsonObject> receiveInput(QLocalSocket& socket)
{
    QByteArray received;
    // Each wait restarts the timeout. Reading stops when 30 seconds pass with no data or the
    // socket fails, and then there is no input.
    while (socket.waitForReadyRead(socketTimeoutMs)) {
        received += socket.readAll();
        // A malformed size line gives an empty object rather than none, so the loop ends and the
        // job goes on with no items.
        if (std::optional<QJsonObject> input = PurposeJob::input(received)) {
            return input;
        }
    }
    return std::nullopt;
}

// Opens the panel on the items and waits for it: brenvo-share's exit status and, when it failed,
// the sentence it ended with.
std::pair<int, QString> share(const QStringList& items)
{
    if (items.isEmpty()) {
        // An empty item list is answered without starting brenvo-share.
        return {exitNothingToAdd, QStringLiteral("Nothing was shared with Brenvo.")};
    }
    // findExecutable searches the PATH directories.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("brenvo-share"));
    if (program.isEmpty()) {
        return {exitUsage, QStringLiteral("brenvo-share is not installed.")};
    }
    QProcess panel;
    // The child's standard output goes straight to this process's, while its standard error is
    // kept for the failure text.
    panel.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // The "--" keeps items that begin with a dash from being read as options.
    panel.start(program, QStringList{QStringLiteral("--")} + items);
    // Closing the child's standard input gives it end of input at once, so it never waits on it.
    panel.closeWriteChannel();
    // The user takes their time in the panel: there is no time limit.
    if (!panel.waitForFinished(-1) || panel.exitStatus() != QProcess::NormalExit) {
        // Both a failure to start and a crash are reported as a usage failure carrying Qt's error
        // text.
        return {exitUsage, QStringLiteral("brenvo-share did not run: %1.").arg(panel.errorString())};
    }
    // Only the first line of brenvo-share's error output is used. When that output is empty, split
    // still gives one empty string, so constFirst() has an element.
    const QStringList lines = QString::fromLocal8Bit(panel.readAllStandardError()).trimmed().split(u'\n');
    return {panel.exitCode(), lines.constFirst()};
}

// Takes the job from the share menu's socket, runs it and reports how it ended.
int runJob(int argc, char** argv, const QString& server)
{
    // The application object is made before any socket work.
    const QCoreApplication application(argc, argv);
    QLocalSocket socket;
    socket.connectToServer(server);
    const std::optional<QJsonObject> input =
        socket.waitForConnected(socketTimeoutMs) ? receiveInput(socket) : std::nullopt;
    if (!input) {
        std::fputs(QStringLiteral("%1: The share menu's job could not be read: %2.\n")
                       .arg(programName, socket.errorString())
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return 1;
    }
    const auto [status, failureText] = share(PurposeJob::shareItems(*input));
    // The report is flushed and given time to be written before disconnecting, so it reaches
    // Purpose before the socket closes.
    socket.write(PurposeJob::endReport(status, failureText));
    socket.flush();
    socket.waitForBytesWritten(socketTimeoutMs);
    socket.disconnectFromServer();
    return 0;
}

} // namespace

int runPurposeProgram(int argc, char** argv)
{
    // The usage text comes from the usage constant; UsageError thrown by serverName is left to
    // ProgramEntry::run to handle.
    const Platform::ProgramEntry entry(programName, QString::fromLatin1(usage));
    return entry.run(argc, argv,
                     [&](const QStringList& arguments) { return runJob(argc, argv, serverName(arguments)); });
}

} // namespace BrenvoShare
