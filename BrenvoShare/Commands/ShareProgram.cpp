/*
 * Routes a brenvo-share run by its mode. The panel mode checks for a display and replaces the
 * process with the panel program. --add and --print-draft first keep the session bus from
 * starting, install termination cleanup and sweep leftovers of ended runs. They then build a
 * QCoreApplication, read the items and run their command.
 */
#include "BrenvoShare/Commands/ShareProgram.h"

#include "BrenvoShare/Commands/AddCommand.h"
#include "BrenvoShare/Commands/LeftoverSweep.h"
#include "BrenvoShare/Commands/PanelProgramStart.h"
#include "BrenvoShare/Commands/PrintDraftCommand.h"
#include "BrenvoShare/Commands/ShareCommandLine.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "Platform/Files/TerminationSignals.h"
#include "Platform/Notifications/SessionBusGuard.h"
#include "Platform/Process/ProgramEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace BrenvoShare {

namespace {

// The modes without a window run on a QCoreApplication: no display, no widgets, no fonts.
int runWindowless(int argc, char** argv, const ShareArguments& arguments)
{
    // Created before the items are read or any command runs; printDraft runs this application's
    // event loop.
    QCoreApplication application(argc, argv);
    const QList<Platform::ExtensionItem> items =
        extensionItems(arguments, QDir::currentPath(), readStandardInput);
    if (arguments.mode == ShareMode::Add) {
        return runAdd(items, arguments.json, stdout, stderr);
    }
    return printDraft(items, stdout);
}

int runPanel(char** argv, const char* panelProgram)
{
    if (!hasDisplayForPanel()) {
        throw UsageError(noDisplayForPanelMessage());
    }
    // startPanelProgram returns only on failure, so the message below is reached only when the
    // panel did not start.
    const QString failure = startPanelProgram(QString::fromLocal8Bit(panelProgram), argv);
    std::fputs(QStringLiteral("brenvo-share: The share panel could not be started: %1.\n")
                   .arg(failure)
                   .toLocal8Bit()
                   .constData(),
               stderr);
    // A panel that cannot start ends with the usage status, like a missing display.
    return exitUsage;
}

} // namespace

int runShareProgram(int argc, char** argv, const char* panelProgram)
{
    return Platform::ProgramEntry(QStringLiteral("brenvo-share"), shareUsage())
        .run(argc, argv, [&](const QStringList& argumentList) {
            const ShareArguments arguments = parseShareArguments(argumentList);
            if (arguments.mode == ShareMode::Panel) {
                return runPanel(argv, panelProgram);
            }
            // These steps run only for the windowless modes.
            Platform::keepSessionBusFromStarting();
            Platform::installTerminationCleanup();
            sweepLeftoversOfEndedRuns();
            return runWindowless(argc, argv, arguments);
        });
}

} // namespace BrenvoShare
