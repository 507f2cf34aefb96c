/*
 * Dispatches the brenvo-widgets command line. widgetsCommands lists the six subcommands once, and
 * widgetsUsage prints one synopsis line per entry in that order. runWidgetsCommandLine matches the
 * first argument against the names, runs the first match with the remaining arguments, and turns a
 * UsageError into a message followed by the usage. The argc/argv overload decodes the arguments
 * and wraps stdout and stderr before delegating.
 */
#include "BrenvoWidgets/WidgetsCommandLine.h"

#include "BrenvoWidgets/ListCommand.h"
#include "BrenvoWidgets/RenderCommand.h"
#include "BrenvoWidgets/ShowCommand.h"
#include "BrenvoWidgets/SnapshotCommand.h"
#include "BrenvoWidgets/StatusCommand.h"
#include "BrenvoWidgets/TimelineCommand.h"

#include <cstdio>

namespace BrenvoWidgets {

const QList<WidgetsCommand>& widgetsCommands()
{
    static const QList<WidgetsCommand> commands = {listCommand(),   timelineCommand(), snapshotCommand(),
                                                   renderCommand(), statusCommand(),   showCommand()};
    return commands;
}

QString widgetsUsage()
{
    QString usage = QStringLiteral("Usage:\n");
    for (const WidgetsCommand& command : widgetsCommands()) {
        usage += QStringLiteral("  brenvo-widgets %1 %2\n").arg(command.name, command.synopsis);
    }
    return usage;
}

int runWidgetsCommandLine(const QStringList& arguments, CommandEnvironment& environment)
{
    // Help is checked before emptiness: help goes to out with success status, while an empty list
    // is an error.
    if (!arguments.isEmpty() && (arguments.first() == u"--help" || arguments.first() == u"help")) {
        environment.out << widgetsUsage();
        return exitSuccess;
    }
    if (arguments.isEmpty()) {
        environment.err << QStringLiteral("brenvo-widgets: No command given.\n") << widgetsUsage();
        return exitUsage;
    }
    const QString& name = arguments.first();
    for (const WidgetsCommand& command : widgetsCommands()) {
        if (command.name != name) {
            continue;
        }
        // Only UsageError is caught, so other exceptions leave this function; the command's own
        // status is returned as it is.
        try {
            return command.run(arguments.mid(1), environment);
        } catch (const UsageError& error) {
            environment.err << QStringLiteral("brenvo-widgets %1: %2\n").arg(name, error.message)
                            << widgetsUsage();
            return exitUsage;
        }
    }
    // Reached only when no command name matched the first argument.
    environment.err << QStringLiteral("brenvo-widgets: Unknown command \"%1\".\n").arg(name)
                    << widgetsUsage();
    return exitUsage;
}

int runWidgetsCommandLine(int argc, char** argv)
{
    QStringList arguments;
    // Starts at 1 to skip the program name; each argument is decoded with the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandEnvironment environment{out, err, {}};
    return runWidgetsCommandLine(arguments, environment);
}

} // namespace BrenvoWidgets
