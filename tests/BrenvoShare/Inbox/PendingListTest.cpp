/*
 * Covers the pending list end to end in both storage modes. Appends keep their order and
 * duplicates, and text survives unchanged. The list lands in the mode's own store: a JSON file in
 * the fallback folder, or a key in the group's shared defaults database, and an independent
 * decoder reads the file. A table of spoiled stores shows that loading reads as empty while
 * appending refuses and leaves the store exactly as it was. Further tests pin private permissions,
 * refusal of planted links and foreign folders, the sweep of unfinished lists under the lock, and
 * the failures when the folder cannot be made or written.
 */
#include "BrenvoShare/Inbox/PendingList.h"

#include "BrenvoShare/Inbox/ExclusiveFileLock.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingListCoding.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/StandardPaths.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"
#include "tests/Support/FilePermissionChecks.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrenvoShare {
namespace {

QString fallbackFolder()
{
    return Platform::StandardPaths::dataHome() + QStringLiteral("/Brenvo");
}

QString pendingFile()
{
    return fallbackFolder() + QStringLiteral("/share-pending.json");
}

QString groupContainer()
{
    return Platform::StandardPaths::dataHome() + QStringLiteral("/group-containers/group.com.orvantel.app");
}

QString defaultsDatabase()
{
    return groupContainer() + QStringLiteral("/defaults.sqlite3");
}

Platform::UserDefaults sharedDefaults()
{
    auto defaults = Platform::UserDefaults::open(QStringLiteral("group.com.orvantel.app"));
    // ASSERT macros cannot be used in a function that returns a value, so an open failure is
    // recorded with EXPECT_TRUE.
    EXPECT_TRUE(defaults.has_value());
    return std::move(*defaults);
}

// Runs one SQL statement on the shared defaults database, as another program might.
void executeSql(const char* statement)
{
    sqlite3* database = nullptr;
    // sqlite3_exec below, given no callback, runs the statement and discards any rows.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(defaultsDatabase()).constData(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, statement, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

// What is stored where the mode keeps its list, compared before and after a refused append: the
// row as SQLite quotes it, or the bytes of the file (or database) when it cannot be read that way.
QByteArray storedState(InboxStorageMode mode)
{
    const QString path = mode == InboxStorageMode::fallback ? pendingFile() : defaultsDatabase();
    if (mode == InboxStorageMode::appGroup) {
        sqlite3* database = nullptr;
        QByteArray row;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            // One text holds both the stored type and the quoted value, such as array:'["a",', so
            // a change to either one changes the result.
            if (sqlite3_prepare_v2(
                    database, "SELECT type || ':' || quote(value) FROM defaults WHERE key = 'share.pending'",
                    -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        if (!row.isEmpty()) {
            return row;
        }
    }
    // When SQL gives no row, or the database does not open as one, the raw bytes are compared
    // instead. A folder in the list's place is marked so it is told apart from a missing or empty
    // file.
    return QFileInfo(path).isDir() ? QByteArrayLiteral("<folder>") : readFile(path);
}

class PendingListTest : public ::testing::TestWithParam<InboxStorageMode>
{
protected:
    void SetUp() override { removeInboxFolders(); }

    // Both helpers bind the case's mode, so test bodies read the same in either mode.
    QStringList load() const { return loadPendingItems(GetParam()); }
    void append(const QString& text) const { appendPendingItem(GetParam(), text); }
};

TEST_P(PendingListTest, AppendsAtTheEndKeepingEqualItems)
{
    // A fresh store, with no folder at all, reads as the empty list.
    EXPECT_EQ(load(), QStringList());
    append(QStringLiteral("first"));
    EXPECT_EQ(load(), QStringList{QStringLiteral("first")});
    append(QStringLiteral("same"));
    append(QStringLiteral("same"));
    // An equal item is appended again, not merged, and new items go at the end.
    EXPECT_EQ(load(), (QStringList{QStringLiteral("first"), QStringLiteral("same"), QStringLiteral("same")}));
}

TEST_P(PendingListTest, TextSurvivesStoreAndLoadUnchanged)
{
    // The texts carry curly and straight quotes, CRLF, a tab, a backslash, NUL, U+001F, DEL and
    // the line and paragraph separators, each of which must survive storing and loading unchanged.
    const QStringList texts{
        QString::fromUtf8("Grüße, „quoted“ and \"quoted\"\nsecond line\r\n\tend"),
        QStringLiteral("https://example.com/a/b?c=d\\e"),
        QString::fromUtf8("日本語 🙂 \u2028\u2029") + QChar(0) + QChar(0x1F) + QChar(0x7F),
    };
    for (const QString& text : texts) {
        append(text);
    }
    EXPECT_EQ(load(), texts);
}

TEST_P(PendingListTest, StoresWhereTheModeKeepsIt)
{
    append(QStringLiteral("a/b"));
    // In app-group mode the list is a string array under "share.pending" in the shared defaults,
    // with no fallback file. In fallback mode it is the JSON file with its slash escaped, and no
    // database is made.
    if (GetParam() == InboxStorageMode::appGroup) {
        EXPECT_EQ(sharedDefaults().stringArray(QStringLiteral("share.pending")),
                  QStringList{QStringLiteral("a/b")});
        EXPECT_FALSE(QFileInfo::exists(pendingFile()));
    } else {
        EXPECT_EQ(readFile(pendingFile()), QByteArrayLiteral(R"(["a\/b"])"));
        EXPECT_FALSE(QFileInfo::exists(defaultsDatabase()));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PendingListTest,
                         ::testing::Values(InboxStorageMode::appGroup, InboxStorageMode::fallback),
                         ModeTestName());

TEST(PendingFileTest, IsReadBackByAnIndependentDecoder)
{
    removeInboxFolders();
    const QStringList texts{QStringLiteral("a/b \"c\" \\ d"),
                            QString::fromUtf8("é\b\f\n\r\t\u000b\u001f 🙂"),
                            QString::fromUtf8("\u2028") + QChar(0) + QChar(0x7F)};
    for (const QString& text : texts) {
        appendPendingItem(InboxStorageMode::fallback, text);
    }
    // Python prints each decoded item's UTF-8 bytes in hexadecimal, one per line.
    const Testing::ProgramRun python = Testing::runProgram(
        QStringLiteral("python3"), {QStringLiteral("-c"),
                                    QStringLiteral("import json, sys\n"
                                                   "items = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                                                   "assert isinstance(items, list)\n"
                                                   "for item in items: print(item.encode('utf-8').hex())\n"),
                                    pendingFile()});
    ASSERT_EQ(python.status, 0) << python.err.toStdString();
    QStringList expected;
    for (const QString& text : texts) {
        expected.append(QString::fromLatin1(text.toUtf8().toHex()));
    }
    // trimmed drops the last newline, so split gives exactly one entry per item.
    EXPECT_EQ(python.out.trimmed().split(u'\n'), expected);
}

struct BadStoreRow
{
    const char* name;
    InboxStorageMode mode;
    // Leaves the store in a state it cannot be read from before the load and append run.
    std::function<void()> spoil;
    std::string appendOutcome;
    // Marks rows that take permissions away, so their load and append run under
    // Testing::FilePermissionChecks.
    bool permissionChecks = false;
};

void storeFile(const QByteArray& bytes)
{
    QDir().mkpath(fallbackFolder());
    Testing::writeFile(pendingFile(), bytes);
}

void storeDefaultsValue(const Platform::DefaultsValue& value)
{
    sharedDefaults().set(QStringLiteral("share.pending"), value);
}

// Each row leaves a store that cannot be read as a list of strings: wrong content, a wrong
// defaults type, a folder or link in the file's place, or an unreadable or corrupt file. The
// outcome strings are those outcomeOf builds.
const BadStoreRow badStoreRows[] = {
    {"fileNotJson", InboxStorageMode::fallback, [] { storeFile("pending things"); }, "cocoa 259"},
    {"fileEmpty", InboxStorageMode::fallback, [] { storeFile(""); }, "cocoa 259"},
    {"fileObject", InboxStorageMode::fallback, [] { storeFile(R"({"items":["a"]})"); }, "cocoa 259"},
    {"fileArrayWithNumber", InboxStorageMode::fallback, [] { storeFile(R"(["a",1])"); }, "cocoa 259"},
    {"fileUnreadable", InboxStorageMode::fallback,
     [] {
         storeFile(R"(["a"])");
         // Write-only for the owner: the file exists but cannot be opened for reading.
         QFile::setPermissions(pendingFile(), QFile::WriteOwner);
     },
     "EACCES", true},
    {"folderInPlaceOfTheFile", InboxStorageMode::fallback, [] { QDir().mkpath(pendingFile()); }, "EISDIR"},
    {"linkInPlaceOfTheFile", InboxStorageMode::fallback,
     [] {
         const QString elsewhere = Platform::StandardPaths::dataHome() + QStringLiteral("/elsewhere.json");
         Testing::writeFile(elsewhere, R"(["a"])");
         QDir().mkpath(fallbackFolder());
         // The link leads to a valid list, yet appending still fails with ELOOP, so the link is
         // not followed even to good data.
         QFile::link(elsewhere, pendingFile());
     },
     "ELOOP"},
    {"defaultsSingleString", InboxStorageMode::appGroup, [] { storeDefaultsValue(QStringLiteral("a")); },
     "cocoa 259"},
    {"defaultsArrayWithNumber", InboxStorageMode::appGroup,
     [] {
         storeDefaultsValue(QJsonArray{QStringLiteral("a"), 1});
     },
     "cocoa 259"},
    {"defaultsData", InboxStorageMode::appGroup, [] { storeDefaultsValue(QByteArrayLiteral(R"(["a"])")); },
     "cocoa 259"},
    {"defaultsRowThatDoesNotDecode", InboxStorageMode::appGroup,
     [] {
         // Opened first so the defaults table exists for the raw insert that follows.
         sharedDefaults();
         // The stored array value is cut off after a comma, so it does not decode.
         executeSql("INSERT INTO defaults(key, type, value) VALUES ('share.pending', 'array', '[\"a\",')");
     },
     "cocoa 259"},
    {"defaultsDatabaseCorrupt", InboxStorageMode::appGroup,
     [] {
         QDir().mkpath(groupContainer());
         // 4096 bytes of 'x' where the database should be: the file is not a SQLite database.
         Testing::writeFile(defaultsDatabase(), QByteArray(4096, 'x'));
     },
     "cocoa 513"},
    {"defaultsDatabaseUnreadable", InboxStorageMode::appGroup,
     [] {
         storeDefaultsValue(QJsonArray{QStringLiteral("a")});
         QFile::setPermissions(defaultsDatabase(), QFile::WriteOwner);
     },
     "cocoa 513", true},
};

class UnreadablePendingListTest : public ::testing::TestWithParam<BadStoreRow>
{};

// Reading gives the empty list; appending refuses, so the stored list is not replaced by one item.
TEST_P(UnreadablePendingListTest, ReadsAsEmptyAndIsNeverReplaced)
{
    const BadStoreRow& row = GetParam();
    removeInboxFolders();
    row.spoil();
    // Captured right after spoiling and before any permission checks, to compare with the state
    // after the refused append.
    const QByteArray before = storedState(row.mode);

    std::optional<Testing::FilePermissionChecks> checks;
    if (row.permissionChecks) {
        checks.emplace();
    }
    // Loading gives the empty list rather than an error; the append must fail with the row's
    // outcome.
    EXPECT_EQ(loadPendingItems(row.mode), QStringList());
    EXPECT_EQ(outcomeOf([&] { appendPendingItem(row.mode, QStringLiteral("new")); }), row.appendOutcome);
    checks.reset();
    // An equal state shows the refused append replaced nothing, not even with a one-item list.
    EXPECT_EQ(storedState(row.mode), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnreadablePendingListTest, ::testing::ValuesIn(badStoreRows),
                         Testing::RowName());

// The inbox holds the user's documents: only the user may read what the fallback mode makes, even
// under a umask that would let everyone in.
TEST(PendingFileTest, FolderAndFilesArePrivateWhateverTheUmask)
{
    // A umask of 0 removes nothing from the mode an entry is created with, and 022 is the usual
    // setting. The folder, documents folder, list and lock must get the same private bits under
    // both.
    for (const mode_t mask : {mode_t{0}, mode_t{022}}) {
        SCOPED_TRACE(mask);
        removeInboxFolders();
        const mode_t previous = ::umask(mask);
        appendPendingItem(InboxStorageMode::fallback, QStringLiteral("private"));
        // Called before the umask is restored, so any folder made in reaching the documents
        // directory is made under the test's mask.
        const QString documents = sharedDocumentsDirectory(InboxStorageMode::fallback);
        ::umask(previous);
        EXPECT_EQ(fileMode(fallbackFolder()), 0700u);
        EXPECT_EQ(fileMode(documents), 0700u);
        EXPECT_EQ(fileMode(pendingFile()), 0600u);
        // The lock file sits beside the list, named as the list with ".lock" added.
        EXPECT_EQ(fileMode(pendingFile() + QStringLiteral(".lock")), 0600u);
    }
}

// A link planted in place of the fallback folder, or a folder that another user owns, is refused:
// nothing is written where it leads.
TEST(PendingFileTest, FolderThatIsALinkOrAnotherUsersIsRefused)
{
    const QString elsewhere = Platform::StandardPaths::dataHome() + QStringLiteral("/elsewhere");
    // A link to a real, empty folder must fail with ENOTDIR. A folder owned by the user id one
    // above ours must fail with EPERM.
    const struct
    {
        const char* name;
        std::function<void()> plant;
        std::string outcome;
    } rows[] = {
        {"link", [&] { ASSERT_TRUE(QFile::link(elsewhere, fallbackFolder())); }, "ENOTDIR"},
        {"otherOwner",
         [] {
             ASSERT_TRUE(QDir().mkpath(fallbackFolder()));
             // Changing a folder's owner to another user needs privilege, so this row requires a
             // process allowed to chown.
             ASSERT_EQ(::chown(QFile::encodeName(fallbackFolder()).constData(), ::geteuid() + 1, ::getegid()),
                       0);
         },
         "EPERM"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        removeInboxFolders();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        row.plant();
        EXPECT_EQ(outcomeOf([] { appendPendingItem(InboxStorageMode::fallback, QStringLiteral("x")); }),
                  row.outcome);
        // Nothing may appear in the folder the link pointed to.
        EXPECT_EQ(folderEntries(elsewhere), QStringList());
        EXPECT_FALSE(QFileInfo::exists(fallbackFolder() + QStringLiteral("/share-pending.json")));
        QFile::remove(fallbackFolder());
    }
    QDir(elsewhere).removeRecursively();
    removeInboxFolders();
}

// An append killed between making its new list and renaming it leaves ".share-pending.json.<UUID>";
// a start removes such lists when the list's lock is free, and only then: while an append holds
// it, the list it is writing stays.
TEST(PendingFileTest, UnfinishedListsAreSweptWhenTheLockIsFree)
{
    removeInboxFolders();
    appendPendingItem(InboxStorageMode::fallback, QStringLiteral("kept"));
    // Only a name shaped ".share-pending.json.<UUID>" counts as an unfinished list; the other two
    // names show that any other entry is left alone.
    const QString unfinished = fallbackFolder() + QStringLiteral("/.share-pending.json.") +
                               QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    const QStringList others = {QStringLiteral(".share-pending.json.notAUuid"), QStringLiteral(".other")};
    Testing::writeFile(unfinished, R"(["kept","cut short"])");
    for (const QString& name : others) {
        Testing::writeFile(fallbackFolder() + u'/' + name, "x");
    }
    {
        // Holding the list's lock as a running append would, so the sweep must leave the
        // unfinished list in place.
        const ExclusiveFileLock append(Platform::FileOperations::system().openDirectory(fallbackFolder()),
                                       QStringLiteral("share-pending.json.lock"),
                                       std::chrono::milliseconds(0));
        sweepUnfinishedPendingLists(InboxStorageMode::fallback);
        EXPECT_TRUE(QFileInfo::exists(unfinished));
    }
    // A sweep for the app-group mode leaves the fallback folder's unfinished list where it is.
    sweepUnfinishedPendingLists(InboxStorageMode::appGroup);
    EXPECT_TRUE(QFileInfo::exists(unfinished));

    sweepUnfinishedPendingLists(InboxStorageMode::fallback);
    // Once the lock is free, only the UUID-named file is gone. Sorted by name, dot entries come
    // first.
    EXPECT_EQ(folderEntries(fallbackFolder()),
              QStringList({QStringLiteral(".other"), QStringLiteral(".share-pending.json.notAUuid"),
                           QStringLiteral("share-pending.json"), QStringLiteral("share-pending.json.lock")}));
    // The sweep deletes the unfinished list; it does not adopt its longer content.
    EXPECT_EQ(loadPendingItems(InboxStorageMode::fallback), QStringList{QStringLiteral("kept")});
}

TEST(PendingFileTest, FolderThatCannotBeMadeReadsEmptyAndFailsTheAppend)
{
    removeInboxFolders();
    // A plain file in the folder's place: the folder cannot be made, which gives EEXIST on append,
    // while loading reads it as empty.
    Testing::writeFile(fallbackFolder(), "not a folder");
    EXPECT_EQ(loadPendingItems(InboxStorageMode::fallback), QStringList());
    EXPECT_EQ(outcomeOf([] { appendPendingItem(InboxStorageMode::fallback, QStringLiteral("x")); }),
              "EEXIST");
}

TEST(PendingFileTest, ReadOnlyFolderFailsTheAppendAndKeepsTheFile)
{
    removeInboxFolders();
    appendPendingItem(InboxStorageMode::fallback, QStringLiteral("kept"));
    // Read and search only, so nothing new can be made in the folder; writing the new list fails
    // with EACCES and the old file stays.
    QFile::setPermissions(fallbackFolder(), QFile::ReadOwner | QFile::ExeOwner);
    {
        // The checks cover only the refused append, in its own scope.
        Testing::FilePermissionChecks checks;
        EXPECT_EQ(outcomeOf([] { appendPendingItem(InboxStorageMode::fallback, QStringLiteral("x")); }),
                  "EACCES");
    }
    EXPECT_EQ(loadPendingItems(InboxStorageMode::fallback), QStringList{QStringLiteral("kept")});
}

TEST(InboxDirectoryTest, AppGroupWithoutAContainerUsesTheFallbackFolder)
{
    removeInboxFolders();
    // A file where the group containers would go, so no container can exist for the app-group
    // mode.
    Testing::writeFile(Platform::StandardPaths::dataHome() + QStringLiteral("/group-containers"),
                       "not a folder");
    // App-group mode then stores in the fallback folder and its SharedDocuments subfolder.
    EXPECT_EQ(inboxDirectory(InboxStorageMode::appGroup), fallbackFolder());
    EXPECT_EQ(sharedDocumentsDirectory(InboxStorageMode::appGroup),
              fallbackFolder() + QStringLiteral("/SharedDocuments"));
    // Removed again so the planted file does not reach later tests.
    removeInboxFolders();
}

TEST(InboxDirectoryTest, NotificationName)
{
    EXPECT_EQ(inboxChangedNotificationName(), QStringLiteral("com.orvantel.app.share.inboxChanged"));
}

} // namespace
} // namespace BrenvoShare
