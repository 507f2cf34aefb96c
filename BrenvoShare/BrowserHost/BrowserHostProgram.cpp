#include "BrenvoShare/BrowserHost/BrowserHostProgram.h"

#include "BrenvoShare/BrowserHost/BrowserReply.h"
#include "BrenvoShare/BrowserHost/BrowserShareError.h"
#include "BrenvoShare/BrowserHost/BrowserShareIntake.h"
#include "BrenvoShare/BrowserHost/NativeMessageStream.h"
#include "BrenvoShare/Commands/LeftoverSweep.h"
#include "BrenvoShare/Commands/PanelProgramStart.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/PanelProgram/SharePanel.h"
#include "Platform/Files/TerminationSignals.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Notifications/SessionBusGuard.h"
#include "Platform/Process/CommandLineConventions.h"
#include "Platform/Process/QtDiagnostics.h"

#include <QApplication>
#include <cstdlib>

namespace BrenvoShare {

namespace {

constexpr char16_t panelNotStartedMessage[] = u"The share panel could not be started.";

constexpr char hostUsage[] =
    "Usage: brenvo-share-browser-host\n"
    "The native messaging host of Brenvo's browser extension: the browser starts it and sends it\n"
    "what to share over standard input; it opens the share panel and answers over standard output.\n";

void reply(std::FILE* out, BrowserReplyStatus status, const QString& message = {}, const QString& detail = {})
{
    writeNativeMessage(out, browserReply(status, message, detail));
}

int replyFailed(std::FILE* out, const char16_t* sentence, const QString& detail)
{
    reply(out, BrowserReplyStatus::failed, Platform::localizedString(QString::fromUtf16(sentence)), detail);
    return exitUsage;
}

// Qt ends the process with a fatal message when it cannot reach the display it was given; the
// extension still gets its answer first.
std::FILE* replyStream = nullptr;

void answerWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::_Exit(replyFailed(replyStream, panelNotStartedMessage, message));
    }
}

// Whether the browser's host was run by hand to ask for its help or version.
bool answeredCommandLine(int argc, char** argv)
{
    if (argc != 2) {
        return false;
    }
    const QString argument = QString::fromLocal8Bit(argv[1]);
    if (argument == u"--version") {
        std::fputs(Platform::CommandLineConventions::versionText(QStringLiteral("brenvo-share-browser-host"))
                       .toLocal8Bit(),
                   stdout);
        return true;
    }
    if (argument == u"--help") {
        std::fputs(hostUsage, stdout);
        return true;
    }
    return false;
}

} // namespace

int runBrowserHost(int argc, char** argv, std::FILE* in, std::FILE* out,
                   const std::function<void(SharePanel&)>& shown)
{
    if (answeredCommandLine(argc, argv)) {
        return exitCompleted;
    }
    Platform::keepSessionBusFromStarting();
    Platform::installTerminationCleanup();
    sweepLeftoversOfEndedRuns();
    QList<Platform::ExtensionItem> items;
    try {
        items = readBrowserShare(in);
    } catch (const BrowserShareError& error) {
        reply(out, BrowserReplyStatus::failed, Platform::localizedString(error.sentence()), error.detail());
        return exitUsage;
    }
    if (!hasDisplayForPanel()) {
        return replyFailed(out, panelNotStartedMessage, QStringLiteral("There is no display."));
    }
    replyStream = out;
    qInstallMessageHandler(answerWhenNoDisplay);
    QApplication application(argc, argv);
    Platform::silenceQtDiagnostics();
    SharePanel panel(items);
    panel.show();
    reply(out, BrowserReplyStatus::shown);
    if (shown) {
        shown(panel);
    }
    const int status = panel.exec();
    reply(out, status == exitCompleted ? BrowserReplyStatus::added : BrowserReplyStatus::cancelled);
    return status;
}

} // namespace BrenvoShare
