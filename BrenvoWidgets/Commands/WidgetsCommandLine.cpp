#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include "BrenvoWidgets/Commands/ListCommand.h"
#include "BrenvoWidgets/Commands/RenderCommand.h"
#include "BrenvoWidgets/Commands/ShowCommand.h"
#include "BrenvoWidgets/Commands/SnapshotCommand.h"
#include "BrenvoWidgets/Commands/StatusCommand.h"
#include "BrenvoWidgets/Commands/TimelineCommand.h"
#include "Platform/Foundation/CommandLineConventions.h"

#include <cstdio>

namespace BrenvoWidgets {

namespace {

const QString program = QStringLiteral("brenvo-widgets");

} // namespace

const QList<WidgetsCommand>& widgetsCommands()
{
    static const QList<WidgetsCommand> commands = {listCommand(),   timelineCommand(), snapshotCommand(),
                                                   renderCommand(), statusCommand(),   showCommand()};
    return commands;
}

QString widgetsUsage()
{
    // "Usage:" and "or:" lines, the form help2man makes the man page's synopsis from.
    QString usage;
    for (const WidgetsCommand& command : widgetsCommands()) {
        usage += (usage.isEmpty() ? QStringLiteral("Usage: ") : QStringLiteral("  or:  ")) +
                 QStringLiteral("brenvo-widgets %1 %2").arg(command.name, command.synopsis).trimmed() +
                 QLatin1Char('\n');
    }
    // A sentence on what the program does, which help2man makes the man page's description.
    return usage +
           QStringLiteral(
               "Brenvo's review-garden and streak widgets, drawn from the snapshot the application\n"
               "keeps in its shared defaults: list names them, timeline and snapshot show what they\n"
               "make of the snapshot, render draws them to PNG, SVG or a view tree, status prints one\n"
               "as a status-bar line, and show opens a window with both.\n");
}

int runWidgetsCommand(const WidgetsCommand& command, const QStringList& arguments,
                      CommandEnvironment& environment)
{
    try {
        return command.run(arguments, environment);
    } catch (const UsageError& error) {
        environment.err << QStringLiteral("brenvo-widgets %1: %2\n").arg(command.name, error.message())
                        << Platform::CommandLineConventions::helpHintText(program);
        return exitUsage;
    }
}

int runWidgetsCommandLine(const QStringList& arguments, CommandEnvironment& environment)
{
    // --help anywhere before "--", as with --version, so "brenvo-widgets render --help" helps too.
    if (Platform::CommandLineConventions::asks(arguments, QStringLiteral("--help")) ||
        (!arguments.isEmpty() && arguments.first() == u"help")) {
        environment.out << widgetsUsage();
        return exitSuccess;
    }
    if (Platform::CommandLineConventions::asks(arguments, QStringLiteral("--version"))) {
        environment.out << Platform::CommandLineConventions::versionText(program);
        return exitSuccess;
    }
    if (arguments.isEmpty()) {
        environment.err << Platform::CommandLineConventions::usageErrorText(
            program, QStringLiteral("No command given."));
        return exitUsage;
    }
    const QString& name = arguments.first();
    for (const WidgetsCommand& command : widgetsCommands()) {
        if (command.name == name) {
            return runWidgetsCommand(command, arguments.mid(1), environment);
        }
    }
    environment.err << Platform::CommandLineConventions::usageErrorText(
        program, QStringLiteral("Unknown command \"%1\".").arg(name));
    return exitUsage;
}

int runWidgetsCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandEnvironment environment{out, err, {}};
    return runWidgetsCommandLine(arguments, environment);
}

} // namespace BrenvoWidgets
