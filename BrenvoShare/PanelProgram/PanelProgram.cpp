#include "BrenvoShare/PanelProgram/PanelProgram.h"

#include "BrenvoShare/Commands/LeftoverSweep.h"
#include "BrenvoShare/Commands/ShareCommandLine.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/PanelProgram/SharePanel.h"
#include "Platform/Files/TerminationSignals.h"
#include "Platform/Notifications/SessionBusGuard.h"
#include "Platform/Process/QtDiagnostics.h"

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <variant>

namespace BrenvoShare {

namespace {

void exitWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        std::_Exit(reportUsageError(noDisplayForPanelMessage()));
    }
}

constexpr char panelUsage[] =
    "Usage: brenvo-share-panel [ITEM]...\n"
    "The share panel of 'brenvo-share', which starts it with the arguments it was given.\n";

} // namespace

int runPanelProgram(int argc, char** argv, const SharePanelShown& shown)
{
    const auto read = readProgramArguments(argc, argv, QStringLiteral("brenvo-share-panel"),
                                           QString::fromLatin1(panelUsage));
    if (const int* answered = std::get_if<int>(&read)) {
        return *answered;
    }
    const ShareArguments& arguments = std::get<ShareArguments>(read);
    if (arguments.mode != ShareMode::Panel) {
        return reportUsageError(QStringLiteral("The share panel takes no mode."));
    }
    Platform::keepSessionBusFromStarting();
    Platform::installTerminationCleanup();
    sweepLeftoversOfEndedRuns();
    // Qt ends the process with a fatal message when it cannot reach the display it was given.
    qInstallMessageHandler(exitWhenNoDisplay);
    QApplication application(argc, argv);
    Platform::silenceQtDiagnostics();
    QList<Platform::ExtensionItem> items;
    try {
        items = extensionItems(arguments, QDir::currentPath(), readStandardInput);
    } catch (const UsageError& error) {
        return reportUsageError(error.message());
    }
    SharePanel panel(items);
    panel.show();
    if (shown) {
        shown(panel);
    }
    return panel.exec();
}

} // namespace BrenvoShare
