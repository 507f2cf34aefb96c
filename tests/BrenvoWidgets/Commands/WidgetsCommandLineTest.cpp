/*
 * Exercises the brenvo-widgets command line: most tests run it inside this process through run,
 * over a clock fixed at now and a store holding a chosen record, and one test runs the built
 * program over a real defaults suite in a temporary data folder. The tests check the JSON and
 * readable reports of the timeline and snapshot commands, exit status 2 with a reason and a hint
 * on wrong usage, the layout of the help text, and how isoDateText writes dates. jsonOutput parses
 * a run's output and widgetJson builds the expected object for one widget, so the JSON tests
 * compare whole arrays.
 */
#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include "BrenvoWidgets/Commands/WidgetRequestReport.h"
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "BrenvoWidgets/Snapshot/SampleHeatCounts.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/BrenvoWidgets/Commands/InProcessCommandLine.h"
#include "tests/BrenvoWidgets/WidgetPrinters.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using namespace Qt::StringLiterals;

// 2024-05-01T10:00:00Z, and a record stored seven hours before it.
const double now = fixedNow.secondsSinceReferenceDate;
// The record is version 1, 4 cards due, streak 9 and three days of heat counts, as the readable
// report spells out. It is a quarter second short of seven hours old, so its date prints as
// 03:00:00.250Z while the summary still says 7 hours ago.
const WidgetSnapshot stored(1, 4, 9, {1, 0, 3}, Date{now - 7 * 3600 + 0.25});

using ProgramRun = ::Testing::ProgramRun;

// The command line in this process over a store holding `snapshot`, at `now`.
ProgramRun run(const QStringList& arguments, const std::optional<WidgetSnapshot>& snapshot = stored)
{
    // The default gives each run the seven-hour-old record; pass std::nullopt for an empty store.
    return runInProcess(arguments, snapshot);
}

// Parses standard output as one JSON document. A parse error is a non-fatal failure that shows the
// raw output, and the returned array is empty when the text is not a JSON array, so the comparison
// that follows fails too.
QJsonArray jsonOutput(const ProgramRun& result)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    return document.array();
}

// Expected report of one widget: a single entry dated at now, with the given snapshot, state and
// accessibility summary. Pass a null QJsonValue for the snapshot and summary when the store is
// empty.
QJsonObject widgetJson(const QString& kind, const QJsonValue& snapshot, const QString& state, bool timeline,
                       const QJsonValue& summary)
{
    QJsonObject widget{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("entries"),
         QJsonArray{QJsonObject{{QStringLiteral("date"), u"2024-05-01T10:00:00.000Z"_s},
                                {QStringLiteral("snapshot"), snapshot},
                                {QStringLiteral("state"), state},
                                {QStringLiteral("accessibilitySummary"), summary}}}},
    };
    // Only a timeline has a reload date, an hour after now; the snapshot command's object must
    // lack the key altogether rather than hold null.
    if (timeline) {
        widget.insert(QStringLiteral("reloadAfter"), u"2024-05-01T11:00:00.000Z"_s);
    }
    return widget;
}

// Both kinds appear, BrenvoGarden before BrenvoStreak, each with the same stale record and the
// same summary.
TEST(WidgetsCommandLine, timelineJsonHasEveryWidgetInBundleOrder)
{
    const ProgramRun result = run({QStringLiteral("timeline"), QStringLiteral("--json")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, QString());
    const QJsonObject snapshot = snapshotJsonObject(stored);
    // The spoken age is measured when the report is made, here the entry's date.
    const QString summary = u"9-day streak. 4 cards due. Updated 7 hours ago."_s;
    EXPECT_EQ(jsonOutput(result),
              (QJsonArray{widgetJson(u"BrenvoGarden"_s, snapshot, u"stale"_s, true, summary),
                          widgetJson(u"BrenvoStreak"_s, snapshot, u"stale"_s, true, summary)}));
}

// With an empty store the plain snapshot is unavailable, with a null snapshot and summary. With
// --preview it shows the sample, current and dated now, and its summary has no age.
TEST(WidgetsCommandLine, snapshotShowsTheSampleOnlyInAPreview)
{
    const QStringList streakSnapshot = {u"snapshot"_s, u"--kind"_s, u"BrenvoStreak"_s, u"--json"_s};
    EXPECT_EQ(jsonOutput(run(streakSnapshot, std::nullopt)),
              QJsonArray{widgetJson(u"BrenvoStreak"_s, QJsonValue(), u"unavailable"_s, false, QJsonValue())});
    // Built the same way as the provider's sample (12 due, streak 6, sample heat counts), so the
    // two objects compare equal.
    const QJsonObject sample = snapshotJsonObject(WidgetSnapshot(1, 12, 6, sampleHeatCounts(), Date{now}));
    EXPECT_EQ(jsonOutput(run(streakSnapshot + QStringList{u"--preview"_s}, std::nullopt)),
              QJsonArray{widgetJson(u"BrenvoStreak"_s, sample, u"current"_s, false,
                                    u"6-day streak. 12 cards due."_s)});
}

TEST(WidgetsCommandLine, readableFormTellsTheSameFacts)
{
    const ProgramRun result = run({u"timeline"_s, u"--kind"_s, u"BrenvoGarden"_s});
    EXPECT_EQ(result.status, 0);
    // The readable form lists the entry, the record's fields, the summary and, for a timeline, the
    // reload date, each indented under the kind.
    EXPECT_EQ(result.out, u"BrenvoGarden\n"
                          "  entry 2024-05-01T10:00:00.000Z: stale\n"
                          "    snapshot: version 1, 4 due, streak 9, 3 days of reviews, updated "
                          "2024-05-01T03:00:00.250Z\n"
                          "    accessibility summary: 9-day streak. 4 cards due. Updated 7 hours ago.\n"
                          "  reload after 2024-05-01T11:00:00.000Z\n"_s);
    // Without a record the readable snapshot says so on its own line. It is not a timeline, so it
    // has no reload line.
    EXPECT_EQ(run({u"snapshot"_s, u"--kind"_s, u"BrenvoStreak"_s}, std::nullopt).out,
              u"BrenvoStreak\n  entry 2024-05-01T10:00:00.000Z: unavailable\n    no snapshot\n"_s);
}

TEST(WidgetsCommandLine, wrongUsageExitsWithTwoAndSaysWhy)
{
    // Each row pairs arguments with the reason given: no command, an unknown command, an option
    // missing its value, an unknown kind (listing the known ones), a misspelt option, and a stray
    // positional argument.
    const std::vector<std::pair<QStringList, QString>> rows = {
        {{}, u"brenvo-widgets: No command given."_s},
        {{u"timelines"_s}, u"brenvo-widgets: Unknown command \"timelines\"."_s},
        {{u"timeline"_s, u"--kind"_s}, u"brenvo-widgets timeline: Missing value after '--kind'."_s},
        {{u"snapshot"_s, u"--kind"_s, u"BrenvoFlame"_s},
         u"brenvo-widgets snapshot: Unknown widget kind \"BrenvoFlame\"; the kinds are BrenvoGarden, "
         "BrenvoStreak."_s},
        {{u"timeline"_s, u"--jsn"_s}, u"brenvo-widgets timeline: Unknown option 'jsn'."_s},
        {{u"snapshot"_s, u"now"_s}, u"brenvo-widgets snapshot: Unexpected argument \"now\"."_s},
    };
    for (const auto& [arguments, message] : rows) {
        // Labels any failure with its arguments; the empty first row shows as an empty label.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, QString());
        // Every usage error writes its reason and then the same hint line, and writes them to
        // standard error only.
        EXPECT_EQ(result.err, message + u"\nTry 'brenvo-widgets --help' for more information.\n"_s);
    }
    // As every program answers --help (tools/CommandLineConventionsTest), and "help" as the command.
    for (const QStringList& arguments : {QStringList{u"help"_s}, QStringList{u"render"_s, u"--help"_s}}) {
        // Both the help command and render --help exit 0, write nothing to standard error, and
        // print the full usage, checked here by the timeline synopsis.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun help = run(arguments);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, QString());
        EXPECT_TRUE(help.out.contains(u"brenvo-widgets timeline [--kind KIND] [--preview] [--json]\n"_s));
    }
}

// Each command's options as its usage line names them ("--kind", "-o"), in order, once each.
QStringList synopsisOptions(const QString& synopsis)
{
    // An option starts a line or follows '[', a space or '|'. So in "brenvo-widgets timeline
    // [--kind KIND] [--json]" the hyphen inside the program's name is skipped, and the matches are
    // --kind, then --json.
    static const QRegularExpression option(u"(?:^|[\\[ |])(--?[a-z]+)"_s);
    QStringList names;
    for (const QRegularExpressionMatch& match : option.globalMatch(synopsis)) {
        names.append(match.captured(1));
    }
    return names;
}

// Checks the help against widgetsCommands itself, so a command or option added there must also
// appear in the text.
TEST(WidgetsCommandLine, helpExplainsEveryCommandAndOptionOnALineOfItsOwn)
{
    const QString help = run({u"--help"_s}).out;
    for (const WidgetsCommand& command : widgetsCommands()) {
        SCOPED_TRACE(command.name.toStdString());
        // Each command needs a line of its own: two spaces, its name, one or more spaces, then its
        // summary verbatim.
        EXPECT_TRUE(help.contains(QRegularExpression(u"\n  "_s + command.name + u" +"_s +
                                                     QRegularExpression::escape(command.summary) + u"\n"_s)));
        QStringList documented;
        for (const OptionHelp& option : command.options) {
            // Takes the option's first word, so "--kind KIND" gives "--kind" to compare with the
            // synopsis.
            documented.append(option.option.section(u' ', 0, 0));
            EXPECT_TRUE(help.contains(QRegularExpression(u"\n  "_s +
                                                         QRegularExpression::escape(option.option) + u" +"_s +
                                                         QRegularExpression::escape(option.text) + u"\n"_s)));
        }
        // The documented options must match the synopsis in the same order, with nothing extra or
        // missing on either side.
        EXPECT_EQ(documented, synopsisOptions(command.synopsis));
    }
    for (const QString& line : help.split(u'\n')) {
        // Usage lines may run long; every other line must fit in 80 columns.
        if (!line.startsWith(u"Usage:"_s) && !line.startsWith(u"  or:"_s)) {
            EXPECT_LE(line.size(), 80) << line.toStdString();
        }
    }
    // The exit status section must list 0 as done, then 1, and 2 as wrong usage.
    EXPECT_TRUE(help.contains(u"\nExit status:\n  0  done\n  1  "_s));
    EXPECT_TRUE(help.contains(u"\n  2  wrong usage"_s));
}

TEST(WidgetRequestReport, isoDatesAreUtcWithMilliseconds)
{
    // Dates count seconds from the first row's instant, so -978307200 gives the Unix epoch. Years
    // 1 to 9999 print as ISO text with milliseconds. One second past the last of them, the plain
    // number is printed instead, ±1e300 prints at seventeen significant digits, and NaN prints as
    // nan.
    const std::vector<std::pair<double, QString>> rows = {
        {0, u"2001-01-01T00:00:00.000Z"_s},
        {86400.5, u"2001-01-02T00:00:00.500Z"_s},
        {-978307200, u"1970-01-01T00:00:00.000Z"_s},
        {-63113904000, u"0001-01-01T00:00:00.000Z"_s},
        {252423993599.999, u"9999-12-31T23:59:59.999Z"_s},
        {252423993600, u"252423993600"_s},
        {1e300, u"1.0000000000000001e+300"_s},
        {-1e300, u"-1.0000000000000001e+300"_s},
    };
    for (const auto& [seconds, text] : rows) {
        EXPECT_EQ(isoDateText(Date{seconds}), text) << seconds;
    }
    EXPECT_EQ(isoDateText(Date{std::nan("")}), u"nan"_s);
}

// The built program over a defaults suite in a data folder of its own.
TEST(WidgetsProgram, timelineJsonShowsTheStoredSnapshot)
{
    // A fresh folder under the test sandbox serves as the data home of both this process and the
    // program.
    QTemporaryDir dataHome(Testing::sandboxDirectory() + u"/data-XXXXXX"_s);
    ASSERT_TRUE(dataHome.isValid());
    // Seven hours before the real clock, since the built program reads the real time, not the
    // fixed now.
    const double writtenAt = Date::now().secondsSinceReferenceDate - 7 * 3600;
    const WidgetSnapshot record(1, 4, 9, {1, 0, 3}, Date{writtenAt});
    {
        // XDG_DATA_HOME points at the folder only inside this block, while the suite is opened and
        // written. encodeSnapshot's value() throws if encoding yields nothing.
        const Testing::ScopedEnvironment environment{{"XDG_DATA_HOME", dataHome.path()}};
        std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::open(appGroupIdentifier);
        ASSERT_TRUE(defaults);
        defaults->set(snapshotDefaultsKey, encodeSnapshot(record).value());
    }
    ::Testing::ProgramOptions options;
    // The child gets the same data home, so it reads the suite just written.
    options.environment = {{u"XDG_DATA_HOME"_s, dataHome.path()}};
    const ProgramRun result = ::Testing::runProgram(::Testing::builtProgram(u"brenvo-widgets"_s),
                                                    {u"timeline"_s, u"--json"_s}, options);
    EXPECT_EQ(result.status, 0) << result.err.toStdString();

    const QJsonArray widgets = jsonOutput(result);
    // Both kinds appear, in bundle order.
    ASSERT_EQ(widgets.size(), 2);
    EXPECT_EQ(widgets[0][u"kind"_s], u"BrenvoGarden"_s);
    EXPECT_EQ(widgets[1][u"kind"_s], u"BrenvoStreak"_s);
    for (const QJsonValue widget : widgets) {
        const QJsonArray entries = widget[u"entries"_s].toArray();
        ASSERT_EQ(entries.size(), 1);
        const QJsonValue entry = entries[0];
        EXPECT_EQ(entry[u"state"_s], u"stale"_s);
        EXPECT_EQ(entry[u"snapshot"_s], snapshotJsonObject(record));
        EXPECT_EQ(entry[u"accessibilitySummary"_s], u"9-day streak. 4 cards due. Updated 7 hours ago."_s);
        // The entry and reload dates come from the real clock, so they are parsed and compared
        // rather than matched as text.
        const QDateTime date = QDateTime::fromString(entry[u"date"_s].toString(), Qt::ISODateWithMs);
        const QDateTime reload =
            QDateTime::fromString(widget[u"reloadAfter"_s].toString(), Qt::ISODateWithMs);
        ASSERT_TRUE(date.isValid() && reload.isValid());
        // The trailing Z makes the parsed time UTC.
        EXPECT_EQ(date.timeSpec(), Qt::UTC);
        // An hour after the entry, give or take the time between the two readings of the clock.
        EXPECT_NEAR(static_cast<double>(date.msecsTo(reload)), 3600000.0, 2000.0);
    }
}

} // namespace
} // namespace BrenvoWidgets
