/*
 * Tests the status command in two ways. In process, it checks the line each --format prints and
 * the usage errors that exit with 2. Through the built program, it checks how the command watches
 * the shared user-defaults store while this test writes snapshots into it. The StatusProgram
 * fixture starts the program, stores encoded snapshots under snapshotDefaultsKey and reads one
 * JSON line at a time. Its TearDown removes the key again, so the next test starts from an empty
 * store.
 */
#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/BrenvoWidgets/Commands/InProcessCommandLine.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/WaitFor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using namespace Qt::StringLiterals;

using ::Testing::ProgramRun;

// Puts the status subcommand in front, so each row lists only the options under test.
ProgramRun runStatus(const QStringList& arguments, const std::optional<WidgetSnapshot>& snapshot)
{
    return runInProcess(QStringList{u"status"_s} + arguments, snapshot);
}

TEST(StatusCommand, PrintsTheLineInTheFormatAsked)
{
    // Dated an hour before fixedNow, so the in-process clock finds it current and no age is added
    // to the line.
    const WidgetSnapshot snapshot(1, 12, 6, {1, 2}, fixedNow.addingSeconds(-3600));
    const std::vector<std::pair<QStringList, QString>> rows = {
        {{}, u"6-day streak · 12 due\n"_s},
        {{u"--kind"_s, u"BrenvoGarden"_s, u"--format"_s, u"text"_s}, u"6-day streak · 12 due\n"_s},
        {{u"--format"_s, u"i3blocks"_s},
         uR"({"full_text":"6-day streak · 12 due","short_text":"12 due"})"
         u"\n"_s},
    };
    for (const auto& [arguments, expected] : rows) {
        // All rows share one assertion site, so the trace labels a failure with that row's
        // arguments.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun result = runStatus(arguments, snapshot);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, QString());
    }
}

TEST(StatusCommand, WrongUsageExitsWithTwoAndSaysWhy)
{
    const std::vector<std::pair<QStringList, QString>> rows = {
        {{u"--format"_s, u"xml"_s},
         u"brenvo-widgets status: Unknown format \"xml\"; the formats are text, waybar, i3blocks."_s},
        {{u"--kind"_s, u"BrenvoFlame"_s},
         u"brenvo-widgets status: Unknown widget kind \"BrenvoFlame\"; the kinds are BrenvoGarden, BrenvoStreak."_s},
        {{u"--watch"_s, u"--next"_s},
         u"brenvo-widgets status: --watch and --next cannot be used together."_s},
        {{u"now"_s}, u"brenvo-widgets status: Unexpected argument \"now\"."_s},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun result = runStatus(arguments, std::nullopt);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, message + u"\nTry 'brenvo-widgets --help' for more information.\n"_s);
    }
}

// The built program, watching the store this test process writes to.
class StatusProgram : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Only --next ends on its own, so the program is killed and reaped before the stored key
        // is removed; the removal leaves the shared store empty for later tests.
        m_program.kill();
        m_program.waitForFinished();
        if (std::optional<Platform::UserDefaults> defaults =
                Platform::UserDefaults::open(appGroupIdentifier)) {
            defaults->remove(snapshotDefaultsKey);
        }
    }

    void start(const QStringList& arguments)
    {
        // Runs the real executable, which reads the shared store and the system clock instead of
        // the stubs runInProcess supplies.
        m_program.start(Testing::builtProgram(u"brenvo-widgets"_s), QStringList{u"status"_s} + arguments);
        ASSERT_TRUE(m_program.waitForStarted());
    }

    static void store(qint64 dueCount)
    {
        std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::open(appGroupIdentifier);
        ASSERT_TRUE(defaults);
        // Dated now, so the running program finds it current on its real clock; streak 6 gives the
        // "6-day streak" text checked below.
        const WidgetSnapshot snapshot(1, dueCount, 6, {}, Date::now());
        // value() relies on encodeSnapshot succeeding for this snapshot.
        defaults->set(snapshotDefaultsKey, encodeSnapshot(snapshot).value());
    }

    // The next line the program prints, parsed as JSON; empty when none comes within 5 s.
    QJsonObject nextLine()
    {
        if (!Testing::waitFor([&] { return m_program.canReadLine(); })) {
            return {};
        }
        // A line that is not a JSON object parses to an empty object, which fails the field checks
        // that follow.
        return QJsonDocument::fromJson(m_program.readLine()).object();
    }

    QProcess m_program;
};

TEST_F(StatusProgram, WatchPrintsANewLineWhenTheSnapshotChanges)
{
    start({u"--watch"_s, u"--format"_s, u"waybar"_s});
    // Nothing is stored yet, so the first line describes the unavailable state.
    EXPECT_EQ(nextLine().value(u"class"_s), u"unavailable"_s);
    store(4);
    // Writing the store is the only thing that happens here; nothing is sent to the program, so
    // the new line proves it saw the store change.
    const QJsonObject line = nextLine();
    EXPECT_EQ(line.value(u"class"_s), u"current"_s);
    EXPECT_EQ(line.value(u"text"_s), u"6-day streak · 4 due"_s);
    // Unlike --next, --watch keeps running after it prints.
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(StatusProgram, NextPrintsOnlyTheChangedLineAndEnds)
{
    start({u"--next"_s, u"--format"_s, u"i3blocks"_s});
    // Nothing is printed before the store changes. The program gives no sign of when it has
    // started watching, so the store changes until it answers.
    EXPECT_FALSE(m_program.waitForReadyRead(500));
    QStringList stored;
    // Tries at most ten writes and stops as soon as a line is waiting; each due count differs, so
    // every write is a real change, and each try waits up to a second.
    for (qint64 dueCount = 1; dueCount <= 10 && !m_program.canReadLine(); ++dueCount) {
        store(dueCount);
        stored << u"%1 due"_s.arg(dueCount);
        m_program.waitForReadyRead(1000);
    }
    // Which write the program saw first is unknown, so the short text only has to match one of the
    // stored counts, for example "3 due".
    EXPECT_TRUE(stored.contains(nextLine().value(u"short_text"_s).toString()));
    // --next must exit by itself after one line, and the empty remainder shows that exactly one
    // line was printed.
    ASSERT_TRUE(m_program.waitForFinished(5000));
    EXPECT_EQ(m_program.exitCode(), 0);
    EXPECT_EQ(m_program.readAll(), QByteArray());
}

} // namespace
} // namespace BrenvoWidgets
