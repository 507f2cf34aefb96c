#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include "BrenvoWidgets/Commands/ListCommand.h"
#include "BrenvoWidgets/Commands/RenderCommand.h"
#include "BrenvoWidgets/Commands/ShowCommand.h"
#include "BrenvoWidgets/Commands/SnapshotCommand.h"
#include "BrenvoWidgets/Commands/StatusCommand.h"
#include "BrenvoWidgets/Commands/TimelineCommand.h"
#include "Platform/Process/CommandLineConventions.h"
#include "Platform/Process/ProgramEntry.h"

#include <algorithm>
#include <unistd.h>

namespace BrenvoWidgets {

namespace {

const QString program = QStringLiteral("brenvo-widgets");

// Two columns, "  NAME  TEXT", the texts aligned.
QString helpTable(const QList<OptionHelp>& rows)
{
    qsizetype width = 0;
    for (const OptionHelp& row : rows) {
        width = std::max(width, row.option.size());
    }
    QString table;
    for (const OptionHelp& row : rows) {
        table += QStringLiteral("  %1  %2\n").arg(row.option.leftJustified(width), row.text);
    }
    return table;
}

// The options of each command that has any, under a heading that names the command, or the
// commands in a row that take the same options.
QString commandOptionsHelp()
{
    QString help;
    const QList<WidgetsCommand>& commands = widgetsCommands();
    for (qsizetype first = 0; first < commands.size();) {
        qsizetype end = first + 1;
        while (end < commands.size() && commands[end].options == commands[first].options) {
            ++end;
        }
        if (!commands[first].options.isEmpty()) {
            QStringList names;
            for (qsizetype i = first; i < end; ++i) {
                names.append(commands[i].name);
            }
            help += QStringLiteral("\nOptions of %1:\n").arg(names.join(QStringLiteral(" and "))) +
                    helpTable(commands[first].options);
        }
        first = end;
    }
    return help;
}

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
    usage += QStringLiteral("Brenvo's review-garden and streak widgets, drawn from the snapshot the\n"
                            "application keeps in its shared defaults.\n");

    QList<OptionHelp> summaries;
    for (const WidgetsCommand& command : widgetsCommands()) {
        summaries.append({command.name, command.summary});
    }
    usage += QStringLiteral("\nCommands:\n") + helpTable(summaries);
    usage += QStringLiteral("\nOptions:\n") +
             helpTable({{QStringLiteral("--help"), QStringLiteral("print this help and end")},
                        {QStringLiteral("--version"), QStringLiteral("print the version and end")}});
    usage += commandOptionsHelp();
    // Last, so that help2man's man page has it in a section of its own.
    return usage +
           QStringLiteral("\nExit status:\n"
                          "  0  done\n"
                          "  1  render could not write a file or load its drawing module, show could not\n"
                          "     start its window, or status could not write a line\n"
                          "  2  wrong usage, or no desktop session for show\n");
}

int runWidgetsCommand(const WidgetsCommand& command, const QStringList& arguments,
                      CommandEnvironment& environment)
{
    // Caught here rather than by the program's entry: the render module throws its own copy of
    // the error type.
    try {
        return command.run(arguments, environment);
    } catch (const UsageError& error) {
        environment.err << Platform::CommandLineConventions::usageErrorText(program, command.name,
                                                                            error.message());
        return exitUsage;
    }
}

namespace {

// Runs the command the first argument names. Throws UsageError.
int runNamedCommand(const QStringList& arguments, CommandEnvironment& environment)
{
    if (arguments.isEmpty()) {
        throw UsageError(QStringLiteral("No command given."));
    }
    const QString& name = arguments.first();
    for (const WidgetsCommand& command : widgetsCommands()) {
        if (command.name == name) {
            return runWidgetsCommand(command, arguments.mid(1), environment);
        }
    }
    throw UsageError(QStringLiteral("Unknown command \"%1\".").arg(name));
}

} // namespace

int runWidgetsCommandLine(const QStringList& arguments, CommandEnvironment& environment)
{
    // "help" as the command asks for the help as --help does.
    const bool asksHelp = !arguments.isEmpty() && arguments.first() == u"help";
    return Platform::ProgramEntry(program, widgetsUsage())
        .run(asksHelp ? QStringList{QStringLiteral("--help")} : arguments, environment.out, environment.err,
             [&](const QStringList& commandLine) { return runNamedCommand(commandLine, environment); });
}

int runWidgetsCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    Platform::TextOutput out(STDOUT_FILENO);
    Platform::TextOutput err(STDERR_FILENO);
    CommandEnvironment environment{out, err, {}};
    return runWidgetsCommandLine(arguments, environment);
}

} // namespace BrenvoWidgets
