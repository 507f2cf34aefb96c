/*
 * Runs the share panel as its own program. The command line is parsed as brenvo-share's and must
 * give no mode. The session bus guard, the termination cleanup and the sweep of leftovers from
 * ended runs come before any window is made. A message handler turns Qt's failure to reach the
 * display into a usage error. The panel is then built on the items and shown, and its event loop
 * gives the exit status.
 */
#include "BrenvoShare/PanelProgram/PanelProgram.h"

#include "BrenvoShare/Commands/LeftoverSweep.h"
#include "BrenvoShare/Commands/ShareCommandLine.h"
#include "BrenvoShare/PanelProgram/SharePanel.h"
#include "Platform/Files/TerminationSignals.h"
#include "Platform/Notifications/SessionBusGuard.h"
#include "Platform/Process/ProgramEntry.h"
#include "Platform/Process/QtDiagnostics.h"

#include <QApplication>
#include <QDir>
#include <cstdlib>

namespace BrenvoShare {

namespace {

const Platform::ProgramEntry& panelEntry()
{
    // Built once, on first use, and then shared by run() and the message handler.
    static const Platform::ProgramEntry entry =
        Platform::ProgramEntry(QStringLiteral("brenvo-share-panel"),
                               QStringLiteral("Usage: brenvo-share-panel [ITEM]...\n"
                                              "The share panel of 'brenvo-share', which starts it with the "
                                              "arguments it was given.\n"))
            .standingInFor(QStringLiteral("brenvo-share"));
    return entry;
}

void exitWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        // _Exit ends the process at once, running no destructors or exit handlers. Every fatal
        // message takes this path, with the no-display usage error as its status.
        std::_Exit(panelEntry().reportUsageError(noDisplayForPanelMessage()));
    }
}

} // namespace

int runPanelProgram(int argc, char** argv, const SharePanelShown& shown)
{
    return panelEntry().run(argc, argv, [&](const QStringList& argumentList) {
        const ShareArguments arguments = parseShareArguments(argumentList);
        if (arguments.mode != ShareMode::Panel) {
            throw UsageError(QStringLiteral("The share panel takes no mode."));
        }
        Platform::keepSessionBusFromStarting();
        Platform::installTerminationCleanup();
        sweepLeftoversOfEndedRuns();
        // Qt ends the process with a fatal message when it cannot reach the display it was given.
        qInstallMessageHandler(exitWhenNoDisplay);
        QApplication application(argc, argv);
        Platform::silenceQtDiagnostics();
        const QList<Platform::ExtensionItem> items =
            extensionItems(arguments, QDir::currentPath(), readStandardInput);
        SharePanel panel(items);
        panel.show();
        // The hook runs after the window is shown but before the event loop starts.
        if (shown) {
            shown(panel);
        }
        return panel.exec();
    });
}

} // namespace BrenvoShare
