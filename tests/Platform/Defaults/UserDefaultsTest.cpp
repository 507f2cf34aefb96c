/*
 * Tests UserDefaults, a key-value store per suite kept as a SQLite database in that suite's group
 * container. The tests check the values each typed read returns and the rows other programs see,
 * updates and their rollback, opening for reading only, the WAL left between connections, SQLite's
 * input and output through given file operations, private permissions, refused opens, and writers
 * in separate processes. RawDatabase acts as another program using plain SQL on the same file.
 * Each UserDefaultsTest uses a random suite, so tests share no data.
 */
#include "Platform/Defaults/UserDefaults.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Base/Uuid.h"
#include "Platform/Files/StandardPaths.h"
#include "tests/Support/FaultyFileOperations.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

// The set QFileInfo reports for a file that only its owner can read and write; Owner and User bits
// both appear because the tests run as the owner.
constexpr QFile::Permissions ownerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Runs SQL on a database file the way another program (the application) would.
class RawDatabase
{
public:
    explicit RawDatabase(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_database);
    }
    ~RawDatabase() { sqlite3_close(m_database); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    int execute(const char* sql) { return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr); }

    // The first column of the first row as text, or "<none>".
    QString text(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr);
        QString result = u"<none>"_s;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_database = nullptr;
};

class UserDefaultsTest : public testing::Test
{
protected:
    UserDefaults openSuite()
    {
        auto defaults = UserDefaults::open(m_suite);
        EXPECT_TRUE(defaults.has_value());
        return std::move(*defaults);
    }

    QString databasePath() const
    {
        // Built by hand rather than asked of UserDefaults, so the tests check where the file
        // really lands.
        return StandardPaths::dataHome() + u"/group-containers/"_s + m_suite + u"/defaults.sqlite3"_s;
    }

    // A fresh random suite for each test.
    const QString m_suite = u"group.test."_s + randomUuidString();
};

// Which typed read answers for which stored value.
struct TypedRead
{
    const char* name;
    // True when that typed read gives a value for the key.
    std::function<bool(const UserDefaults&, const QString&)> answers;
};

const std::vector<TypedRead>& typedReads()
{
    static const std::vector<TypedRead> reads = {
        {"data", [](const auto& d, const auto& k) { return d.data(k).has_value(); }},
        {"string", [](const auto& d, const auto& k) { return d.string(k).has_value(); }},
        {"integer", [](const auto& d, const auto& k) { return d.integer(k).has_value(); }},
        {"real", [](const auto& d, const auto& k) { return d.real(k).has_value(); }},
        {"bool", [](const auto& d, const auto& k) { return d.boolean(k).has_value(); }},
        {"date", [](const auto& d, const auto& k) { return d.date(k).has_value(); }},
        {"array", [](const auto& d, const auto& k) { return d.array(k).has_value(); }},
        {"stringArray", [](const auto& d, const auto& k) { return d.stringArray(k).has_value(); }},
        {"dictionary", [](const auto& d, const auto& k) { return d.dictionary(k).has_value(); }},
    };
    return reads;
}

TEST_F(UserDefaultsTest, EachTypedReadAnswersOnlyForItsOwnType)
{
    struct Row
    {
        const char* key;
        DefaultsValue value;
        // Names from typedReads that must give a value; every other read must give none.
        QSet<QString> answeringReads;
    };
    const std::vector<Row> rows = {
        {"data", QByteArray("\0%PDF-\xff", 7), {u"data"_s}},
        {"emptyData", QByteArray(), {u"data"_s}},
        {"string", u"Grüße \U0001F525 \"quoted\"\n"_s, {u"string"_s}},
        {"emptyString", QString(u""_s), {u"string"_s}},
        {"integerMax", std::numeric_limits<qint64>::max(), {u"integer"_s}},
        {"integerMin", std::numeric_limits<qint64>::min(), {u"integer"_s}},
        {"real", 0.1, {u"real"_s}},
        {"boolTrue", true, {u"bool"_s}},
        {"boolFalse", false, {u"bool"_s}},
        {"date", Date{7.25e8 + 0.125}, {u"date"_s}},
        {"stringArray", defaultsStringArray({u"a/b"_s, u""_s, u"ü"_s}), {u"array"_s, u"stringArray"_s}},
        {"emptyArray", QJsonArray(), {u"array"_s, u"stringArray"_s}},
        {"mixedArray", QJsonArray{u"a"_s, 1}, {u"array"_s}},
        {"dictionary", QJsonObject{{u"n"_s, 1}, {u"list"_s, QJsonArray{true}}}, {u"dictionary"_s}},
    };
    UserDefaults defaults = openSuite();
    for (const Row& row : rows) {
        defaults.set(QString::fromLatin1(row.key), row.value);
    }

    // Read through a second handle, so the values come back from the file and not only from the
    // handle that wrote them.
    UserDefaults reopened = openSuite();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const QString key = QString::fromLatin1(row.key);
        EXPECT_EQ(reopened.value(key), row.value);
        for (const TypedRead& read : typedReads()) {
            EXPECT_EQ(read.answers(reopened, key),
                      row.answeringReads.contains(QString::fromLatin1(read.name)))
                << read.name;
        }
    }
    for (const TypedRead& read : typedReads()) {
        EXPECT_FALSE(read.answers(reopened, u"missing"_s)) << read.name;
    }
    EXPECT_EQ(reopened.stringArray(u"stringArray"_s), (QStringList{u"a/b"_s, u""_s, u"ü"_s}));
    // One entry per row, so no key was added or stored twice.
    EXPECT_EQ(reopened.entries().size(), rows.size());
}

TEST_F(UserDefaultsTest, StoresTheFormThatOtherProgramsRead)
{
    UserDefaults defaults = openSuite();
    defaults.set(u"share.pending"_s, defaultsStringArray({u"one"_s, u"two/three"_s}));
    defaults.set(u"widget.snapshot"_s, QByteArray("{\"streak\":3}"));
    defaults.set(u"flag"_s, true);

    RawDatabase raw(databasePath());
    // The WAL mode belongs to the file, so a plain connection reports it too.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), u"wal"_s);
    EXPECT_EQ(
        raw.text(
            "SELECT type || ' ' || typeof(value) || ' ' || value FROM defaults WHERE key = 'share.pending'"),
        u"array text [\"one\",\"two/three\"]"_s);
    EXPECT_EQ(raw.text("SELECT type || ' ' || typeof(value) FROM defaults WHERE key = 'widget.snapshot'"),
              u"data blob"_s);
    // A boolean is stored with type bool and the integer 1.
    EXPECT_EQ(raw.text("SELECT type || ' ' || value FROM defaults WHERE key = 'flag'"), u"bool 1"_s);

    // Values written by another program, as the storage form allows them.
    raw.execute("INSERT INTO defaults VALUES ('whole', 'real', 3), ('when', 'date', 10), "
                "('badJson', 'array', '[1,'), ('badType', 'colour', 'red'), ('textInt', 'integer', 'x')");
    EXPECT_EQ(defaults.real(u"whole"_s), 3.0);
    EXPECT_EQ(defaults.date(u"when"_s), Date{10});
    for (const QString& key : {u"badJson"_s, u"badType"_s, u"textInt"_s}) {
        // A row that cannot be read reads as missing rather than throwing.
        EXPECT_FALSE(defaults.value(key).has_value()) << key.toStdString();
    }
    EXPECT_EQ(raw.text("SELECT count(*) FROM defaults WHERE key IN ('badJson', 'badType', 'textInt')"),
              u"3"_s)
        << "rows that cannot be read are kept";
}

TEST_F(UserDefaultsTest, RemoveDeletesTheKeyAndReportsWhetherItWasThere)
{
    UserDefaults defaults = openSuite();
    defaults.set(u"key"_s, u"value"_s);

    EXPECT_TRUE(defaults.remove(u"key"_s));
    EXPECT_FALSE(defaults.remove(u"key"_s));
    EXPECT_FALSE(defaults.value(u"key"_s).has_value());
}

TEST_F(UserDefaultsTest, UpdateStoresWhatTheChangeReturnsAndRollsBackWhenItThrows)
{
    UserDefaults defaults = openSuite();
    defaults.update(u"count"_s,
                    [](const std::optional<DefaultsValue>& current) -> std::optional<DefaultsValue> {
                        // First call: the key is absent, and 1 is stored.
                        EXPECT_FALSE(current.has_value());
                        return qint64{1};
                    });
    defaults.update(u"count"_s,
                    [](const std::optional<DefaultsValue>& current) -> std::optional<DefaultsValue> {
                        // Second call gets the stored 1 and stores 2.
                        return std::get<qint64>(*current) + 1;
                    });
    EXPECT_EQ(defaults.integer(u"count"_s), 2);

    EXPECT_THROW(defaults.update(u"count"_s,
                                 [](const std::optional<DefaultsValue>&) -> std::optional<DefaultsValue> {
                                     throw std::runtime_error("refused");
                                 }),
                 std::runtime_error);
    // The throw leaves 2 in place.
    EXPECT_EQ(defaults.integer(u"count"_s), 2);

    // Returning nullopt removes the key.
    defaults.update(u"count"_s, [](const std::optional<DefaultsValue>&) -> std::optional<DefaultsValue> {
        return std::nullopt;
    });
    EXPECT_FALSE(defaults.value(u"count"_s).has_value());
    // A later write still goes through, so nothing from the thrown update blocks it.
    defaults.set(u"after"_s, u"still writable"_s);
    EXPECT_EQ(defaults.string(u"after"_s), u"still writable"_s);
}

TEST_F(UserDefaultsTest, ReadingCreatesNothingAndNeverWrites)
{
    const QString container = StandardPaths::dataHome() + u"/group-containers/"_s + m_suite;
    EXPECT_FALSE(UserDefaults::exists(m_suite));
    // Opening a missing suite for reading gives none and must not make its container.
    EXPECT_FALSE(UserDefaults::openForReading(m_suite).has_value());
    EXPECT_FALSE(QFileInfo::exists(container));
    // A name leaving the containers folder is refused too.
    EXPECT_FALSE(UserDefaults::openForReading(u"../escape"_s).has_value());

    openSuite().set(u"key"_s, u"value"_s);
    std::optional<UserDefaults> reader = UserDefaults::openForReading(m_suite);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->string(u"key"_s), u"value"_s);
    try {
        reader->set(u"key"_s, u"changed"_s);
        ADD_FAILURE() << "a reader wrote";
    } catch (const SystemError& error) {
        // A reader's write fails with the read-only file system error.
        EXPECT_EQ(error.code(), EROFS);
    }
    // A fresh writer still sees the old value.
    EXPECT_EQ(openSuite().string(u"key"_s), u"value"_s);
}

// The stored row reaches the change as it is, and what the change returns is stored as it is,
// text or blob; a change that throws leaves the row as it was.
TEST_F(UserDefaultsTest, UpdateStoredWorksOnTheRowAsStored)
{
    UserDefaults defaults = openSuite();
    defaults.set(u"list"_s, defaultsStringArray({u"a/b"_s}));
    defaults.updateStored(u"list"_s, [](const auto& current) {
        EXPECT_TRUE(current.has_value());
        EXPECT_EQ(current->type, "array");
        EXPECT_EQ(current->bytes, R"(["a/b"])");
        EXPECT_TRUE(current->isText);
        // The extra spaces in this JSON are stored as given, and the array read still parses them.
        return UserDefaults::StoredValue{"array", R"(["a/b",  "c"])", true};
    });
    EXPECT_EQ(defaults.stringArray(u"list"_s), QStringList({u"a/b"_s, u"c"_s}));

    defaults.updateStored(u"blob"_s, [](const auto& current) {
        EXPECT_FALSE(current.has_value());
        // false marks the bytes as a blob.
        return UserDefaults::StoredValue{"data", QByteArray("\0\1", 2), false};
    });
    EXPECT_EQ(defaults.data(u"blob"_s), QByteArray("\0\1", 2));
    defaults.updateStored(u"blob"_s, [](const auto& current) {
        EXPECT_FALSE(current->isText);
        EXPECT_EQ(current->bytes, QByteArray("\0\1", 2));
        // An empty blob is stored as a value and does not remove the key.
        return UserDefaults::StoredValue{"data", QByteArray(), false};
    });
    EXPECT_EQ(defaults.data(u"blob"_s), QByteArray());

    EXPECT_THROW(
        defaults.updateStored(
            u"list"_s, [](const auto&) -> UserDefaults::StoredValue { throw std::runtime_error("refused"); }),
        std::runtime_error);
    EXPECT_EQ(defaults.stringArray(u"list"_s), QStringList({u"a/b"_s, u"c"_s}));
}

// A commit is durable in the WAL, which the last connection leaves for the next one rather than
// checkpointing it on close; another program reads the value from it.
TEST_F(UserDefaultsTest, TheWalIsKeptBetweenConnections)
{
    openSuite().set(u"kept"_s, u"in the log"_s);
    // A non-empty WAL after the only connection has closed shows that close neither checkpointed
    // nor removed it.
    EXPECT_GT(QFileInfo(databasePath() + u"-wal"_s).size(), 0);
    RawDatabase raw(databasePath());
    EXPECT_EQ(raw.text("SELECT value FROM defaults WHERE key = 'kept'"), u"in the log"_s);
}

// SQLite's own input and output on the suite go through the file operations it was opened with:
// a write reads, writes and syncs the WAL there, and when its WAL write fails, the write fails
// with the system's error and the value stays as it was.
TEST_F(UserDefaultsTest, SqlitesInputAndOutputGoThroughTheFileOperations)
{
    Testing::FaultyFileOperations files;
    std::optional<UserDefaults> defaults = UserDefaults::open(m_suite, files);
    ASSERT_TRUE(defaults.has_value());
    defaults->set(u"key"_s, u"first"_s);
    // Clears the log; with 0 no operation is made to fail, as the next write succeeds.
    files.reset(0);
    defaults->set(u"key"_s, u"second"_s);
    const QStringList write = files.log();
    const QString walWrite = u"sqlite-write:defaults.sqlite3-wal"_s;
    const qsizetype walWriteIndex = write.indexOf(walWrite);
    ASSERT_GE(walWriteIndex, 0) << write.join(u' ').toStdString();
    EXPECT_TRUE(write.contains(u"sqlite-sync:defaults.sqlite3-wal"_s)) << write.join(u' ').toStdString();

    // The count starts at one, so index + 1 fails the WAL write found above: if that write was log
    // entry 3, reset(4) fails it.
    files.reset(static_cast<int>(walWriteIndex) + 1);
    try {
        defaults->set(u"key"_s, u"third"_s);
        ADD_FAILURE() << "the write went through";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), EIO);
    }
    // A failed operation is logged with a trailing '!'.
    EXPECT_EQ(files.log().value(walWriteIndex), walWrite + u'!');
    // The failed write left "second" in place.
    EXPECT_EQ(openSuite().string(u"key"_s), u"second"_s);
}

// A suite holds what its users share with no one else: its folders and files are this user's
// alone, also under a umask that would let everyone in.
TEST_F(UserDefaultsTest, WhatASuiteMakesIsPrivateWhateverTheUmask)
{
    for (const mode_t mask : {mode_t{0}, mode_t{022}}) {
        SCOPED_TRACE(mask);
        // Removes all containers so every folder is made anew under this mask.
        QDir(StandardPaths::dataHome() + u"/group-containers"_s).removeRecursively();
        const mode_t previous = ::umask(mask);
        openSuite().set(u"key"_s, u"value"_s);
        ::umask(previous);
        const QString container = QFileInfo(databasePath()).path();
        EXPECT_EQ(QFileInfo(container).permissions(), ownerOnly | QFile::ExeOwner | QFile::ExeUser);
        // The group-containers folder above the suite's must be private as well.
        EXPECT_EQ(QFileInfo(QFileInfo(container).path()).permissions(),
                  ownerOnly | QFile::ExeOwner | QFile::ExeUser);
        // The database, its WAL and its shared-memory index.
        for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s}) {
            ASSERT_TRUE(QFileInfo::exists(databasePath() + suffix)) << suffix.toStdString();
            EXPECT_EQ(QFileInfo(databasePath() + suffix).permissions(), ownerOnly) << suffix.toStdString();
        }
    }
}

// A suite that cannot be opened gives none, and openOrThrow says why, with the path. What was
// there is left as it was: no WAL or index is added beside it, and no link is followed.
TEST_F(UserDefaultsTest, SuiteThatCannotBeOpenedGivesNoneAndSaysWhy)
{
    // The empty name, dot names, paths and the root are refused as suite names.
    for (const QString& name : {u""_s, u"."_s, u".."_s, u"../escape"_s, u"a/b"_s, u"/"_s}) {
        EXPECT_FALSE(UserDefaults::open(name).has_value()) << name.toStdString();
    }
    const QString containers = StandardPaths::dataHome() + u"/group-containers/"_s;
    const QString elsewhere = StandardPaths::dataHome() + u"/elsewhere"_s;
    struct Row
    {
        const char* name;
        std::function<void(const QString& container)> damage;
        QString cause;
    };
    // Writes in rollback-journal mode, so only the database file is there when before is listed,
    // and any WAL or index that open makes would show as added.
    const auto writeDatabase = [](const QString& file, const char* sql) {
        RawDatabase raw(file);
        raw.execute("PRAGMA journal_mode=DELETE");
        raw.execute(sql);
    };
    const std::vector<Row> rows = {
        {"garbage",
         [](const QString& container) {
             // 8192 bytes of text with no SQLite header.
             Testing::writeFile(container + u"/defaults.sqlite3"_s, QByteArray(8192, 'x'));
         },
         u"/defaults.sqlite3: file is not a database"_s},
        {"folderInPlace", [](const QString& container) { QDir().mkpath(container + u"/defaults.sqlite3"_s); },
         u"/defaults.sqlite3: Is a directory"_s},
        {"otherSchema",
         [&](const QString& container) {
             // A valid database whose defaults table has other columns.
             writeDatabase(container + u"/defaults.sqlite3"_s, "CREATE TABLE defaults(name TEXT)");
         },
         u"/defaults.sqlite3: not a defaults database"_s},
        {"damagedPage",
         [&](const QString& container) {
             const QString file = container + u"/defaults.sqlite3"_s;
             writeDatabase(file,
                           "CREATE TABLE defaults(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
             // 2000 rows of 80 hex characters each fill many pages, so the pages damaged below
             // exist.
             RawDatabase(file).execute(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO defaults SELECT 'key' || i, 'string', hex(randomblob(40)) FROM n");
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::ReadWrite));
             // Offset 4096 * 30 = 122880 starts page 31 with SQLite's default 4096-byte page; four
             // pages of 0xA5 follow.
             out.seek(4096 * 30);
             out.write(QByteArray(4096 * 4, '\xA5'));
         },
         u"/defaults.sqlite3: database disk image is malformed"_s},
        {"containerIsALink",
         [&](const QString& container) {
             QDir(container).removeRecursively();
             // The container is now a link to elsewhere, which open must not follow.
             ASSERT_TRUE(QFile::link(elsewhere, container));
         },
         u": Not a directory"_s},
        {"databaseIsALink",
         [&](const QString& container) {
             // A dangling link, as elsewhere is empty; following it would make a file there, which
             // the last check catches.
             ASSERT_TRUE(QFile::link(elsewhere + u"/defaults.sqlite3"_s, container + u"/defaults.sqlite3"_s));
         },
         u"/defaults.sqlite3: Too many levels of symbolic links"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh, empty elsewhere for each row, so anything a followed link made there shows.
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        const QString suite = QString::fromLatin1(row.name);
        const QString container = containers + suite;
        QDir().mkpath(container);
        row.damage(container);
        // Listed after the damage; a failed open must leave it unchanged.
        const QStringList before = QDir(container).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        EXPECT_FALSE(UserDefaults::open(suite).has_value());
        try {
            UserDefaults::openOrThrow(suite);
            ADD_FAILURE() << "opened";
        } catch (const SystemError& error) {
            const QString what = QString::fromUtf8(error.what());
            // The message starts with the action, names the container and ends with the cause.
            EXPECT_TRUE(what.startsWith(u"open "_s) && what.contains(container) && what.endsWith(row.cause))
                << error.what();
        }
        EXPECT_EQ(QDir(container).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

// Processes that create one suite together: each must open it, and every append must arrive.
TEST(UserDefaultsCreation, ProcessesCreatingOneSuiteAtOnceAllOpenIt)
{
    // Many rounds, each on a new suite, give the creation race many chances to happen.
    constexpr int rounds = 40;
    constexpr int processCount = 6;
    for (int round = 0; round < rounds; ++round) {
        const QString suite = u"group.test."_s + randomUuidString();
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int index = 0; index < processCount; ++index) {
            processes.push_back(
                Testing::startProgram(Testing::builtProgram(u"test-defaults-append"_s),
                                      {suite, u"share.pending"_s, QString::number(index), u"1"_s}));
        }
        for (auto& process : processes) {
            const Testing::ProgramRun run = Testing::finishProgram(*process, 120'000);
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
        }
        const std::optional<UserDefaults> defaults = UserDefaults::open(suite);
        ASSERT_TRUE(defaults.has_value());
        // Six items mean that every process opened the same suite and no append was lost.
        EXPECT_EQ(defaults->stringArray(u"share.pending"_s).value_or(QStringList()).size(), processCount);
    }
}

TEST_F(UserDefaultsTest, ReadModifyWritesOfTwoProcessesLoseNothing)
{
    constexpr int perProcess = 200;
    const QStringList prefixes = {u"first"_s, u"second"_s};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString& prefix : prefixes) {
        processes.push_back(
            Testing::startProgram(Testing::builtProgram(u"test-defaults-append"_s),
                                  {m_suite, u"share.pending"_s, prefix, QString::number(perProcess)}));
    }
    for (auto& process : processes) {
        const Testing::ProgramRun run = Testing::finishProgram(*process, 120'000);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }

    const std::optional<QStringList> items = openSuite().stringArray(u"share.pending"_s);
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(items->size(), prefixes.size() * perProcess);
    for (const QString& prefix : prefixes) {
        QStringList own;
        for (const QString& item : *items) {
            // Keeps one process's items in the order they were stored.
            if (item.startsWith(prefix + u'-')) {
                own.append(item);
            }
        }
        QStringList expected;
        for (int index = 0; index < perProcess; ++index) {
            expected.append(prefix + u'-' + QString::number(index));
        }
        // Each process's items appear in its own order, 0 to 199, none lost or doubled.
        EXPECT_EQ(own, expected) << prefix.toStdString();
    }
}

} // namespace
