/*
 * Runs the built brenvo-defaults program as a child process, with arguments and optional standard
 * input, and checks its exit status, standard output and standard error. Alongside, the fixture
 * opens the same suite through UserDefaults, so a test can seed values the program must read, or
 * confirm the type and value the program stored. Each fixture instance gets a suite name with a
 * random UUID, so tests never see each other's keys. The read-only test also uses `unshare` and
 * `mount`, and skips itself where a private mount namespace cannot be made.
 */
#include "Platform/Base/Uuid.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/StandardPaths.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

using Testing::ProgramRun;

// Passes `input` to the child's standard input. The empty default suits commands that read nothing
// from it.
ProgramRun brenvoDefaults(const QStringList& arguments, const QByteArray& input = {})
{
    Testing::ProgramOptions options;
    options.input = input;
    return Testing::runProgram(Testing::builtProgram(u"brenvo-defaults"_s), arguments, options);
}

class BrenvoDefaultsTest : public testing::Test
{
protected:
    // Opens the suite anew on each call, so each check reads what the child left on disk rather
    // than a handle opened before the run.
    UserDefaults suite() const { return std::move(*UserDefaults::open(m_suite)); }

    // Drawn once per fixture instance, so each test writes into a suite of its own.
    const QString m_suite = u"tool."_s + randomUuidString();
};

// Each row gives the typed arguments, the value that must be stored, and the text `read` must
// print for it.
TEST_F(BrenvoDefaultsTest, WritesEachTypeAndReadsItBack)
{
    // The contents are the same bytes as the `stored` value of the dataFile row, so that row
    // checks the file's bytes are stored unchanged and printed as hex.
    QTemporaryFile dataFile;
    ASSERT_TRUE(dataFile.open());
    dataFile.write("{\"streak\":3}");
    dataFile.close();
    struct Row
    {
        const char* key;
        QStringList value;
        DefaultsValue stored;
        QString shown;
    };
    // Edge cases: a value with no type flag is stored as a string; hex input is case-insensitive
    // but is printed lowercase; `-array` with no items stores an empty array; the int row uses
    // qint64's minimum; `-bool` accepts "NO".
    const std::vector<Row> rows = {
        {"string", {u"-string"_s, u"Hello, 世界 -x"_s}, u"Hello, 世界 -x"_s, u"Hello, 世界 -x"_s},
        {"bare", {u"plain words"_s}, u"plain words"_s, u"plain words"_s},
        {"data", {u"-data"_s, u"00Ff7b"_s}, QByteArray("\x00\xff{", 3), u"00ff7b"_s},
        {"dataFile",
         {u"-data-file"_s, dataFile.fileName()},
         QByteArray("{\"streak\":3}"),
         u"7b2273747265616b223a337d"_s},
        {"array",
         {u"-array"_s, u"a"_s, u"b/c \"d\""_s, u""_s},
         defaultsStringArray({u"a"_s, u"b/c \"d\""_s, u""_s}),
         u"[\"a\",\"b/c \\\"d\\\"\",\"\"]"_s},
        {"emptyArray", {u"-array"_s}, QJsonArray(), u"[]"_s},
        {"int",
         {u"-int"_s, u"-9223372036854775808"_s},
         std::numeric_limits<qint64>::min(),
         u"-9223372036854775808"_s},
        {"float", {u"-float"_s, u"0.1"_s}, 0.1, u"0.1"_s},
        {"boolTrue", {u"-bool"_s, u"true"_s}, true, u"true"_s},
        {"boolNo", {u"-bool"_s, u"NO"_s}, false, u"false"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const QString key = QString::fromLatin1(row.key);
        // The suite and key come before the type flag and value, so `row.value` is appended last.
        const ProgramRun written = brenvoDefaults(QStringList{u"write"_s, m_suite, key} + row.value);
        EXPECT_EQ(written.status, 0) << written.err.toStdString();
        // Compared through a separate open, so a wrong stored type fails here even when the
        // printed text matches.
        EXPECT_EQ(suite().value(key), row.stored);
        const ProgramRun read = brenvoDefaults({u"read"_s, m_suite, key});
        EXPECT_EQ(read.status, 0);
        EXPECT_EQ(read.out, row.shown + u'\n');
    }
}

// Values are set directly, in types the command line cannot write (date, dictionary), to check how
// `read` prints them.
TEST_F(BrenvoDefaultsTest, ReadsWhatTheProgramsStoreAndListsTheSuite)
{
    suite().set(u"when"_s, Date::fromUnixSeconds(1714564800.25));
    suite().set(u"dict"_s, QJsonObject{{u"a"_s, 1}});
    suite().set(u"text"_s, u"two\nlines"_s);

    // A date prints as UTC ISO 8601 with milliseconds: 1714564800.25 gives ...12:00:00.250Z.
    EXPECT_EQ(brenvoDefaults({u"read"_s, m_suite, u"when"_s}).out, u"2024-05-01T12:00:00.250Z\n"_s);
    EXPECT_EQ(brenvoDefaults({u"read"_s, m_suite, u"dict"_s}).out, u"{\"a\":1}\n"_s);
    // Without a key, `read` lists the whole suite.
    const ProgramRun listing = brenvoDefaults({u"read"_s, m_suite});
    EXPECT_EQ(listing.status, 0);
    // Each line is key, type and value, tab-separated, sorted by key rather than in the order set.
    // Strings are quoted with escapes here, unlike a single-key read.
    EXPECT_EQ(listing.out, u"dict\tdictionary\t{\"a\":1}\n"
                           u"text\tstring\t\"two\\nlines\"\n"
                           u"when\tdate\t2024-05-01T12:00:00.250Z\n"_s);
}

// "-" as the file name makes `-data-file` read standard input. The embedded NUL checks that all 6
// bytes are kept.
TEST_F(BrenvoDefaultsTest, DataFileMayComeFromStandardInput)
{
    EXPECT_EQ(
        brenvoDefaults({u"write"_s, m_suite, u"blob"_s, u"-data-file"_s, u"-"_s}, QByteArray("%PDF-\0", 6))
            .status,
        0);
    EXPECT_EQ(suite().data(u"blob"_s), QByteArray("%PDF-\0", 6));
}

TEST_F(BrenvoDefaultsTest, DeleteRemovesAKeyOrTheWholeSuite)
{
    suite().set(u"a"_s, u"1"_s);
    suite().set(u"b"_s, u"2"_s);

    EXPECT_EQ(brenvoDefaults({u"delete"_s, m_suite, u"a"_s}).status, 0);
    EXPECT_FALSE(suite().value(u"a"_s).has_value());
    // A second delete of the same key finds nothing and exits 1 rather than 0.
    EXPECT_EQ(brenvoDefaults({u"delete"_s, m_suite, u"a"_s}).status, 1);
    // With no key, delete clears every entry of the suite.
    EXPECT_EQ(brenvoDefaults({u"delete"_s, m_suite}).status, 0);
    EXPECT_TRUE(suite().entries().empty());
}

// Usage errors exit 2 and runtime failures exit 1. Every message starts with the program name, and
// nothing goes to standard output.
TEST_F(BrenvoDefaultsTest, RefusesWrongUsageAndReportsFailures)
{
    suite().set(u"kept"_s, u"old"_s);
    struct Row
    {
        const char* name;
        QStringList arguments;
        int status;
        QString message;
    };
    const std::vector<Row> rows = {
        {"noArguments", {}, 2, u"Too few arguments."_s},
        {"unknownCommand", {u"show"_s, m_suite}, 2, u"Unknown command \"show\"."_s},
        {"writeWithoutValue", {u"write"_s, m_suite, u"kept"_s}, 2, u"write needs a value."_s},
        {"unknownType",
         {u"write"_s, m_suite, u"kept"_s, u"-colour"_s, u"red"_s},
         2,
         u"Unknown value type -colour."_s},
        {"notAnInteger",
         {u"write"_s, m_suite, u"kept"_s, u"-int"_s, u"1.5"_s},
         2,
         u"-int needs a whole number"_s},
        {"oddHex", {u"write"_s, m_suite, u"kept"_s, u"-data"_s, u"abc"_s}, 2, u"hexadecimal"_s},
        {"notHex", {u"write"_s, m_suite, u"kept"_s, u"-data"_s, u"zz"_s}, 2, u"hexadecimal"_s},
        {"notABool",
         {u"write"_s, m_suite, u"kept"_s, u"-bool"_s, u"maybe"_s},
         2,
         u"-bool needs true or false"_s},
        {"notANumber",
         {u"write"_s, m_suite, u"kept"_s, u"-float"_s, u"nan"_s},
         2,
         u"-float needs a number"_s},
        {"twoValues",
         {u"write"_s, m_suite, u"kept"_s, u"-string"_s, u"a"_s, u"b"_s},
         2,
         u"takes one value"_s},
        {"readTooMany", {u"read"_s, m_suite, u"kept"_s, u"more"_s}, 2, u"Too many arguments."_s},
        {"missingKey", {u"read"_s, m_suite, u"missing"_s}, 1, u"The key \"missing\" does not exist"_s},
        {"missingSuite", {u"read"_s, u"tool.absent"_s}, 1, u"The suite \"tool.absent\" does not exist."_s},
        {"suiteOutsideTheFolder",
         {u"read"_s, u"../x"_s, u"k"_s},
         1,
         u"The suite \"../x\" cannot be opened."_s},
        {"missingDataFile",
         {u"write"_s, m_suite, u"kept"_s, u"-data-file"_s, u"/nonexistent/file"_s},
         1,
         u"open /nonexistent/file: No such file or directory"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun outcome = brenvoDefaults(row.arguments);
        EXPECT_EQ(outcome.status, row.status);
        EXPECT_TRUE(outcome.err.startsWith(u"brenvo-defaults: "_s)) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(row.message)) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
    }
    // None of the failed writes may touch the value set before them.
    EXPECT_EQ(suite().string(u"kept"_s), u"old"_s);
    // Reading a missing suite must not create its container as a side effect.
    EXPECT_FALSE(QFileInfo::exists(StandardPaths::dataHome() + u"/group-containers/tool.absent"_s));
}

// A suite on a read-only file system, in each state a reader can meet there: as our programs leave
// it (the WAL and its index kept for the next writer), as a copy without the index leaves it (the
// newest value only in the WAL), and as a program that checkpoints on close leaves it (no WAL, no
// index). The file system is made read-only in a private mount namespace; without the rights for
// one the test is skipped.
TEST_F(BrenvoDefaultsTest, ReadsASuiteOnAReadOnlyFileSystem)
{
    // Writing first creates the database, and the WAL that every state below starts from.
    suite().set(u"kept"_s, u"old"_s);
    const QString container = StandardPaths::dataHome() + u"/group-containers/"_s + m_suite;
    const QString database = container + u"/defaults.sqlite3"_s;
    struct State
    {
        const char* name;
        std::function<void()> make;
        bool hasWal;
    };
    // The states are applied in order, each one changing the files the previous one left behind.
    const State states[] = {
        {"walAndIndex", [] {}, true},
        {"walWithoutIndex", [&] { ASSERT_TRUE(QFile::remove(database + u"-shm"_s)); }, true},
        {"checkpointed",
         [&] {
             // Running a query makes the connection actually read the database. Closing that last
             // connection then checkpoints and removes the WAL, which `hasWal` false expects.
             sqlite3* checkpointing = nullptr;
             sqlite3_open(QFile::encodeName(database).constData(), &checkpointing);
             sqlite3_exec(checkpointing, "SELECT count(*) FROM defaults", nullptr, nullptr, nullptr);
             sqlite3_close(checkpointing);
         },
         false},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.make();
        // Checks that the state really was made before the program is asked to read it.
        ASSERT_EQ(QFileInfo::exists(database + u"-wal"_s), state.hasWal);
        constexpr int noNamespace = 77;
        // `sh` bind-mounts the container onto itself and remounts it read-only, or exits 77.
        // `shift` then drops the container argument, and `exec` runs brenvo-defaults with the
        // rest.
        const ProgramRun run = Testing::runProgram(
            u"unshare"_s,
            {u"--mount"_s, u"sh"_s, u"-c"_s,
             u"mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 77; "
             u"shift; exec \"$@\""_s,
             u"sh"_s, container, Testing::builtProgram(u"brenvo-defaults"_s), u"read"_s, m_suite});
        // Skips only when the namespace could not be made, whether the spawn failed, the mounts
        // failed or unshare itself refused. Any other failure is reported.
        if (!run.started || run.status == noNamespace || run.err.contains(u"unshare failed"_s)) {
            GTEST_SKIP() << "no private mount namespace here";
        }
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, u"kept\tstring\t\"old\"\n"_s);
    }
}

} // namespace
