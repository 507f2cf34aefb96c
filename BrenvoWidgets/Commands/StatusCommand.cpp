/*
 * Runs the status command. parseOptions checks the arguments and picks a format and a mode. In
 * once mode the current line is printed and the command ends. In watch and next modes a Qt event
 * loop runs, in which a StatusWatch gets a line per timeline entry and changes to the stored
 * snapshot trigger refresh(). The loop ends with status 1 when a line cannot be written or the
 * pipe's reader goes away, and with success after next mode's first new line.
 */
#include "BrenvoWidgets/Commands/StatusCommand.h"

#include "BrenvoWidgets/Commands/PipeReaderWatcher.h"
#include "BrenvoWidgets/Commands/StatusLineFormat.h"
#include "BrenvoWidgets/Commands/StatusWatch.h"
#include "BrenvoWidgets/Snapshot/BrenvoWidgetInfo.h"
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "Platform/Defaults/DefaultsValueWatcher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>
#include <unistd.h>

namespace BrenvoWidgets {

namespace {

// once prints and returns without an event loop; watch loops until output fails; next drops the
// first line and ends after printing the one that follows.
enum class StatusMode { once, watch, next };

struct StatusOptions
{
    StatusLineFormat format = StatusLineFormat::text;
    StatusMode mode = StatusMode::once;
};

StatusOptions parseOptions(const QStringList& arguments)
{
    const QCommandLineOption kind(QStringLiteral("kind"), QString(), QStringLiteral("KIND"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption watch(QStringLiteral("watch"));
    const QCommandLineOption next(QStringLiteral("next"));
    QCommandLineParser parser;
    parser.addOptions({kind, format, watch, next});
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QString()} + arguments)) {
        throw UsageError{parser.errorText()};
    }
    if (!parser.positionalArguments().isEmpty()) {
        throw UsageError{
            QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().first())};
    }
    // Both widgets show the same entry, so the kind only has to be one of theirs.
    const QStringList kinds = brenvoWidgetKinds();
    // Each --kind value is only checked, never used later, since every kind shows the same line.
    for (const QString& name : parser.values(kind)) {
        if (!kinds.contains(name)) {
            throw UsageError{QStringLiteral("Unknown widget kind \"%1\"; the kinds are %2.")
                                 .arg(name, kinds.join(QStringLiteral(", ")))};
        }
    }
    StatusOptions options;
    if (parser.isSet(format)) {
        // value() gives an empty optional for any name not in statusLineFormatNames, such as
        // --format json.
        const std::optional<StatusLineFormat> named = statusLineFormatNames.value(parser.value(format));
        if (!named) {
            throw UsageError{
                QStringLiteral("Unknown format \"%1\"; the formats are %2.")
                    .arg(parser.value(format), statusLineFormatNames.names().join(QStringLiteral(", ")))};
        }
        options.format = *named;
    }
    // The two modes contradict each other, so giving both is a usage error rather than a silent
    // choice of one.
    if (parser.isSet(watch) && parser.isSet(next)) {
        throw UsageError{QStringLiteral("--watch and --next cannot be used together.")};
    }
    options.mode = parser.isSet(watch)  ? StatusMode::watch
                   : parser.isSet(next) ? StatusMode::next
                                        : StatusMode::once;
    return options;
}

// Writes one line; false when it could not be written (the bar has gone away and closed the pipe).
bool printLine(const StatusLine& line, StatusLineFormat format, Platform::TextOutput& out)
{
    // Flushing each line lets a bar reading the pipe see it at once, rather than when a buffer
    // fills.
    out << formattedStatusLine(line, format) << '\n';
    out.flush();
    return out.ok();
}

int runStatus(const QStringList& arguments, CommandEnvironment& environment)
{
    const StatusOptions options = parseOptions(arguments);
    // Once mode needs no QCoreApplication; the nextRefresh that currentStatus returns is ignored.
    if (options.mode == StatusMode::once) {
        return printLine(currentStatus(environment.provider).line, options.format, environment.out)
                   ? exitSuccess
                   : 1;
    }

    // The application is kept in an optional so that it is made, and destroyed at return, only
    // when none exists. The statics keep argc and argv valid for its whole life, as
    // QCoreApplication requires.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "brenvo-widgets";
        static char* argv[] = {name, nullptr};
        application.emplace(argc, argv);
    }
    bool isFirst = true;
    StatusWatch watch(environment.provider, [&](const StatusLine& line) {
        // std::exchange reads isFirst and clears it in one step. With --next the first line, which
        // only shows the present state, is dropped, and the next line ends the loop.
        if (std::exchange(isFirst, false) && options.mode == StatusMode::next) {
            return;
        }
        // A failed write ends the loop with status 1.
        if (!printLine(line, options.format, environment.out)) {
            QCoreApplication::exit(1);
        } else if (options.mode == StatusMode::next) {
            QCoreApplication::exit(exitSuccess);
        }
    });
    // Watching starts before the first line, so no change can fall between the two.
    Platform::DefaultsValueWatcher snapshotWatcher(appGroupIdentifier, snapshotDefaultsKey);
    QObject::connect(&snapshotWatcher, &Platform::DefaultsValueWatcher::changed, &watch,
                     &StatusWatch::refresh);
    // Watches nothing unless standard output is the writing end of a pipe. When output goes to a
    // terminal or a file, --watch keeps running until a write fails.
    PipeReaderWatcher reader(STDOUT_FILENO);
    QObject::connect(&reader, &PipeReaderWatcher::readerClosed, [] { QCoreApplication::exit(1); });
    // Asks for the first line; --watch prints it and --next skips it.
    watch.refresh();
    // exec returns the code passed to QCoreApplication::exit.
    return QCoreApplication::exec();
}

// Builds the format list from statusLineFormatNames, so the usage reads "--format
// text|waybar|i3blocks" and a new format shows up in it.
QString synopsis()
{
    return QStringLiteral("[--kind KIND] [--format %1] [--watch | --next]")
        .arg(statusLineFormatNames.names().join(QLatin1Char('|')));
}

} // namespace

WidgetsCommand statusCommand()
{
    // The --format help calls the first name the default and joins the rest, giving "... or JSON
    // for a bar: waybar or i3blocks".
    return {QStringLiteral("status"),
            synopsis(),
            runStatus,
            QStringLiteral("print the widgets' entry as one status-bar line"),
            {{QStringLiteral("--kind KIND"), QStringLiteral("the widget to ask (both show the same entry)")},
             {QStringLiteral("--format FORMAT"),
              QStringLiteral("%1 (default), or JSON for a bar: %2")
                  .arg(statusLineFormatNames.names().first(),
                       statusLineFormatNames.names().mid(1).join(QStringLiteral(" or ")))},
             {QStringLiteral("--watch"), QStringLiteral("keep running and print a new line at every change")},
             {QStringLiteral("--next"), QStringLiteral("wait for the next change, print its line and end")}}};
}

} // namespace BrenvoWidgets
