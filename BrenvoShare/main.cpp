/*
 * The brenvo-share command: parses its arguments and runs one of its modes. --version and --help
 * answer before anything else runs. Then the staging area's leftovers are swept and the mode is
 * dispatched. Print-draft and add run on a QCoreApplication. The panel needs a display and a
 * QApplication. Every usage problem, from the arguments or from the items, is written to standard
 * error as the platform's usage-error text, and the process exits with exitUsage.
 */
#include "BrenvoShare/Commands/AddCommand.h"
#include "BrenvoShare/Commands/PanelCommand.h"
#include "BrenvoShare/Commands/PrintDraftCommand.h"
#include "BrenvoShare/Commands/ShareCommandLine.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Commands/TerminationCleanup.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "BrenvoShare/Intake/StagingFolder.h"
#include "Platform/Foundation/CommandLineConventions.h"
#include "Platform/Foundation/QtDiagnostics.h"
#include "Platform/Foundation/SessionBusGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace BrenvoShare;

int usageError(const QString& message)
{
    const QByteArray text =
        Platform::CommandLineConventions::usageErrorText(QStringLiteral("brenvo-share"), message)
            .toLocal8Bit();
    std::fputs(text.constData(), stderr);
    return exitUsage;
}

QByteArray readStandardInput()
{
    QFile input;
    // When standard input cannot be opened the items are read as if it were empty.
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return {};
    }
    return input.readAll();
}

QStringList argumentsAfterProgramName(int argc, char** argv)
{
    QStringList arguments;
    // argv[0], the program's name, is skipped and each argument is decoded from the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// The modes without a window run on a QCoreApplication: no display, no widgets, no fonts.
int runWindowless(int argc, char** argv, const ShareArguments& arguments)
{
    QCoreApplication application(argc, argv);
    QList<Platform::ExtensionItem> items;
    try {
        // Items are read only after the application object exists; a UsageError from reading them
        // becomes the usage-error exit.
        items = extensionItems(arguments, QDir::currentPath(), readStandardInput);
    } catch (const UsageError& error) {
        return usageError(error.message());
    }
    if (arguments.mode == ShareMode::Add) {
        // Any mode other than Add that reaches here is PrintDraft, given the dispatch in main.
        return runAdd(items, arguments.json, stdout, stderr);
    }
    return printDraft(items, stdout);
}

QString noDisplayMessage()
{
    return QStringLiteral("There is no display for the share panel; use --add to add without it.");
}

void exitWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        // _Exit is used because Qt's fatal path would otherwise abort the process; any fatal
        // message exits with the no-display usage error.
        std::_Exit(usageError(noDisplayMessage()));
    }
}

int runPanelProgram(int argc, char** argv, const ShareArguments& arguments)
{
    // The display is checked first so the usual case fails with a clean message. The message
    // handler below covers a display that is named but cannot be reached.
    if (!hasDisplayForPanel()) {
        return usageError(noDisplayMessage());
    }
    // Qt ends the process with a fatal message when it cannot reach the display it was given.
    qInstallMessageHandler(exitWhenNoDisplay);
    QApplication application(argc, argv);
    Platform::silenceQtDiagnostics();
    QList<Platform::ExtensionItem> items;
    try {
        items = extensionItems(arguments, QDir::currentPath(), readStandardInput);
    } catch (const UsageError& error) {
        return usageError(error.message());
    }
    return runPanel(items);
}

} // namespace

int main(int argc, char** argv)
{
    // The session bus guard and the termination cleanup come first, before any mode can start Qt
    // or make copies.
    Platform::keepSessionBusFromStarting();
    installTerminationCleanup();
    if (Platform::CommandLineConventions::asks(argumentsAfterProgramName(argc, argv),
                                               QStringLiteral("--version"))) {
        std::fputs(
            Platform::CommandLineConventions::versionText(QStringLiteral("brenvo-share")).toLocal8Bit(),
            stdout);
        return exitCompleted;
    }
    ShareArguments arguments;
    try {
        arguments = parseShareArguments(argumentsAfterProgramName(argc, argv));
    } catch (const UsageError& error) {
        return usageError(error.message());
    }
    if (arguments.help) {
        std::fputs(shareUsage().toLocal8Bit().constData(), stdout);
        return exitCompleted;
    }
    // Copies left by runs that were killed go before this run makes its own.
    StagingFolder::sweep(stagingArea(processStorageMode()));
    // A value outside the three modes falls through to the exitUsage after the switch.
    switch (arguments.mode) {
    case ShareMode::PrintDraft:
    case ShareMode::Add:
        return runWindowless(argc, argv, arguments);
    case ShareMode::Panel:
        return runPanelProgram(argc, argv, arguments);
    }
    return exitUsage;
}
