#pragma once

#include "BrenvoWidgets/Commands/OptionHelp.h"
#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"
#include "Platform/Files/TextOutput.h"
#include "Platform/Process/UsageError.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace BrenvoWidgets {

// Exit statuses of brenvo-widgets.
inline constexpr int exitSuccess = 0;
inline constexpr int exitUsage = 2;

// Where a command writes and what it reads from outside; tests substitute all of it.
struct CommandEnvironment
{
    Platform::TextOutput& out;
    Platform::TextOutput& err;
    BrenvoProvider::Dependencies provider;
};

// Thrown by a command when its arguments are wrong; the command line prints the message and
// exits with exitUsage.
using Platform::UsageError;

// One command of brenvo-widgets: its name, its arguments for the usage text, what it does with
// the arguments after its name (run returns the exit status), and for --help one line on what it
// does and its options.
struct WidgetsCommand
{
    QString name;
    QString synopsis;
    std::function<int(const QStringList& arguments, CommandEnvironment& environment)> run;
    QString summary{};
    QList<OptionHelp> options{};
};

// The commands in the order the usage text lists them.
const QList<WidgetsCommand>& widgetsCommands();

// The text of --help: a usage line per command, a line on each command and on each option, and
// the exit statuses.
QString widgetsUsage();

// Runs one command with the arguments after its name. Wrong usage prints
// "brenvo-widgets NAME: sentence" and the hint to --help to err and returns exitUsage.
int runWidgetsCommand(const WidgetsCommand& command, const QStringList& arguments,
                      CommandEnvironment& environment);

// Runs brenvo-widgets with the arguments after the program's name. Wrong usage prints a
// sentence and the usage text to err and returns exitUsage.
int runWidgetsCommandLine(const QStringList& arguments, CommandEnvironment& environment);

// Runs brenvo-widgets as a program: standard output and error, the real snapshot, clock and
// calendar.
int runWidgetsCommandLine(int argc, char** argv);

} // namespace BrenvoWidgets
