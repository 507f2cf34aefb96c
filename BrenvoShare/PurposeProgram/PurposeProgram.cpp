#include "BrenvoShare/PurposeProgram/PurposeProgram.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/PurposeProgram/PurposeJob.h"
#include "Platform/Process/CommandLineConventions.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include <variant>

namespace BrenvoShare {

namespace {

namespace Conventions = Platform::CommandLineConventions;

const QString programName = QStringLiteral("brenvo-share-purpose");

constexpr char usage[] =
    "Usage: brenvo-share-purpose --server SOCKET [--pluginType TYPE] [--pluginPath PATH]\n"
    "The job of Brenvo's entry in KDE's share menu, which starts it.\n";

constexpr int socketTimeoutMs = 30'000;

int reportUsageError(const QString& message)
{
    std::fputs(Conventions::usageErrorText(programName, message).toLocal8Bit().constData(), stderr);
    return 2;
}

// The SOCKET of --server, or the status to end with when the command line has been answered.
std::variant<QString, int> serverName(const QStringList& arguments)
{
    if (Conventions::asks(arguments, QStringLiteral("--version"))) {
        std::fputs(Conventions::versionText(programName).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (Conventions::asks(arguments, QStringLiteral("--help"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::optional<QString> server;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        if (option != u"--server" && option != u"--pluginType" && option != u"--pluginPath") {
            return reportUsageError(QStringLiteral("Unknown option %1.").arg(option));
        }
        if (i + 1 >= arguments.size()) {
            return reportUsageError(QStringLiteral("The option %1 needs a value.").arg(option));
        }
        if (option == u"--server") {
            server = arguments[i + 1];
        }
    }
    if (!server) {
        return reportUsageError(QStringLiteral("The option --server is needed."));
    }
    return *server;
}

std::optional<QJsonObject> receiveInput(QLocalSocket& socket)
{
    QByteArray received;
    while (socket.waitForReadyRead(socketTimeoutMs)) {
        received += socket.readAll();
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
        return {exitNothingToAdd, QStringLiteral("Nothing was shared with Brenvo.")};
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("brenvo-share"));
    if (program.isEmpty()) {
        return {exitUsage, QStringLiteral("brenvo-share is not installed.")};
    }
    QProcess panel;
    panel.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    panel.start(program, QStringList{QStringLiteral("--")} + items);
    panel.closeWriteChannel();
    // The user takes their time in the panel: there is no time limit.
    if (!panel.waitForFinished(-1) || panel.exitStatus() != QProcess::NormalExit) {
        return {exitUsage, QStringLiteral("brenvo-share did not run: %1.").arg(panel.errorString())};
    }
    const QStringList lines = QString::fromLocal8Bit(panel.readAllStandardError()).trimmed().split(u'\n');
    return {panel.exitCode(), lines.constFirst()};
}

} // namespace

int runPurposeProgram(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const auto server = serverName(arguments);
    if (const int* answered = std::get_if<int>(&server)) {
        return *answered;
    }
    const QCoreApplication application(argc, argv);
    QLocalSocket socket;
    socket.connectToServer(std::get<QString>(server));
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
    socket.write(PurposeJob::endReport(status, failureText));
    socket.flush();
    socket.waitForBytesWritten(socketTimeoutMs);
    socket.disconnectFromServer();
    return 0;
}

} // namespace BrenvoShare
