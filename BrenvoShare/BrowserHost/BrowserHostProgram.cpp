/*
 * Runs the browser's native messaging host. shareFromBrowser reads the whole share from `in`
 * before any window exists, checks for a display, then builds the QApplication and SharePanel,
 * replies "shown", runs the panel and replies "added" or "cancelled" from its exit status. Every
 * early failure sends one "failed" reply with a localized sentence and returns exitUsage. The
 * file-level replyStream is shared with a Qt message handler so that a fatal Qt message during
 * start-up still answers on the same stream; it is set before that handler is installed and before
 * the application is built.
 */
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
#include "Platform/Process/ProgramEntry.h"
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

// Sends the localized failure reply and returns exitUsage, so callers can answer and end in one
// step.
int replyFailed(std::FILE* out, const char16_t* sentence, const QString& detail)
{
    reply(out, BrowserReplyStatus::failed, Platform::localizedString(QString::fromUtf16(sentence)), detail);
    return exitUsage;
}

// Qt ends the process with a fatal message when it cannot reach the display it was given; the
// extension still gets its answer first.
std::FILE* replyStream = nullptr;

// std::_Exit ends the process at once, without unwinding or exit handlers, after the failed reply
// is written and flushed; messages that are not fatal are dropped here and print nothing.
void answerWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::_Exit(replyFailed(replyStream, panelNotStartedMessage, message));
    }
}

// Reads the share, opens the panel on it and answers the extension.
int shareFromBrowser(int argc, char** argv, std::FILE* in, std::FILE* out,
                     const std::function<void(SharePanel&)>& shown)
{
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
    // Checked before QApplication is built, so a missing display is answered directly rather than
    // through the fatal-message handler.
    if (!hasDisplayForPanel()) {
        return replyFailed(out, panelNotStartedMessage, QStringLiteral("There is no display."));
    }
    // The stream is set before the handler is installed, because the handler may run as soon as
    // QApplication starts.
    replyStream = out;
    qInstallMessageHandler(answerWhenNoDisplay);
    QApplication application(argc, argv);
    Platform::silenceQtDiagnostics();
    SharePanel panel(items);
    panel.show();
    // "shown" goes out before the test hook and the panel's event loop, so the extension hears of
    // the panel before it blocks.
    reply(out, BrowserReplyStatus::shown);
    if (shown) {
        shown(panel);
    }
    const int status = panel.exec();
    // Any status other than exitCompleted is reported as cancelled.
    reply(out, status == exitCompleted ? BrowserReplyStatus::added : BrowserReplyStatus::cancelled);
    return status;
}

} // namespace

int runBrowserHost(int argc, char** argv, std::FILE* in, std::FILE* out,
                   const std::function<void(SharePanel&)>& shown)
{
    // The browser's own arguments are no usage of ours: the body takes any.
    const Platform::ProgramEntry entry(QStringLiteral("brenvo-share-browser-host"),
                                       QString::fromLatin1(hostUsage));
    // The parsed argument list is ignored; the original argc and argv go on to QApplication.
    return entry.run(argc, argv,
                     [&](const QStringList&) { return shareFromBrowser(argc, argv, in, out, shown); });
}

} // namespace BrenvoShare
