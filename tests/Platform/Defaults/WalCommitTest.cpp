#include "Platform/Defaults/WalCommit.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/Support/FaultyFileOperations.h"
#include "tests/Support/RowName.h"
#include "tests/Support/SyncRecordingFileOperations.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string_view>
#include <unistd.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

// Plays a race between connections inside SQLite's own VFS, through the system call it opens
// files with: while an object lives, the first read-write open of a WAL that is not there, made
// without O_CREAT, fails for want of the file, and another connection makes the WAL just then,
// so that the VFS's read-only retry opens it.
class AppearingWal
{
public:
    AppearingWal() { setOpen(reinterpret_cast<sqlite3_syscall_ptr>(&open)); }
    ~AppearingWal() { setOpen(nullptr); }
    AppearingWal(const AppearingWal&) = delete;
    AppearingWal& operator=(const AppearingWal&) = delete;

    bool played() const { return !s_armed; }

private:
    static void setOpen(sqlite3_syscall_ptr call)
    {
        s_armed = call != nullptr;
        sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
        vfs->xSetSystemCall(vfs, "open", call);
    }

    static int open(const char* path, int flags, int mode)
    {
        const bool isWal = std::string_view(path).ends_with("-wal");
        const bool racing = isWal && (flags & O_ACCMODE) == O_RDWR && (flags & O_CREAT) == 0 &&
                            ::access(path, F_OK) != 0 && s_armed.exchange(false);
        if (!racing) {
            return ::open(path, flags, mode);
        }
        // The other connection's new WAL.
        const int made = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made >= 0) {
            ::close(made);
        }
        errno = ENOENT;
        return -1;
    }

    static inline std::atomic<bool> s_armed = false;
};

constexpr qint64 pageSize = 4096;

// A suite's database as separate processes write it: every write through a new connection, and
// after each what reached the disk. The database exists before (making it takes syncs of its own).
class WalCommitTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UserDefaults::openDatabase(m_path).has_value()); }

    // The write's frames are on disk once the WAL has no unsynced writes. The database file may
    // have some after a checkpoint that could not copy everything: SQLite syncs it before it
    // lets the WAL begin again. A write that checkpoints syncs the database.
    struct Outcome
    {
        bool onDisk;
        int walSyncs;
        int databaseSyncs;
    };

    Outcome write(const QString& key, const QByteArray& value)
    {
        const int walBefore = walSyncs();
        const int databaseBefore = databaseSyncs();
        auto defaults = UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadWrite, m_files);
        EXPECT_TRUE(defaults.has_value());
        defaults->set(key, value);
        m_largestWal = std::max(m_largestWal, QFileInfo(m_path + u"-wal"_s).size());
        return {!m_files.record(m_path + u"-wal"_s).unsyncedWrites, walSyncs() - walBefore,
                databaseSyncs() - databaseBefore};
    }

    int walSyncs() const { return m_files.record(m_path + u"-wal"_s).syncs; }
    int databaseSyncs() const { return m_files.record(m_path).syncs; }

    // One sync for the commit, and one more either for a new WAL's header or for the
    // checkpoint, which then syncs the database too.
    static void expectSyncsOfOneWrite(const Outcome& outcome, int index)
    {
        EXPECT_TRUE(outcome.onDisk) << "write " << index;
        EXPECT_GE(outcome.walSyncs, 1) << "write " << index;
        EXPECT_LE(outcome.walSyncs, 2) << "write " << index;
        EXPECT_LE(outcome.databaseSyncs, outcome.walSyncs - 1) << "write " << index;
    }

    Testing::SyncRecordingFileOperations m_files;
    QTemporaryDir m_folder;
    const QString m_path = m_folder.path() + u"/defaults.sqlite3"_s;
    qint64 m_largestWal = 0;
};

// Values written over and over, each through a new connection.
struct WriteRun
{
    const char* name;
    qint64 valueSize;
    int writes;
};

class WalCommitRunTest : public WalCommitTest, public testing::WithParamInterface<WriteRun>
{};

// Each write is on disk when it returns, after at most two syncs, and three on the write that
// checkpoints, which comes once per WAL's limit; and the WAL stays bounded also when no
// connection outlives a write: values that fill the WAL over many writes, and values each larger
// than the WAL's limit.
TEST_P(WalCommitRunTest, EveryWriteIsOnDiskAfterItsSyncs)
{
    const WriteRun& run = GetParam();
    const auto value = [&](int index) {
        return QByteArray(run.valueSize, static_cast<char>('a' + index % 26));
    };
    int checkpoints = 0;
    for (int index = 0; index < run.writes; ++index) {
        const Outcome outcome = write(QString::number(index % 10), value(index));
        expectSyncsOfOneWrite(outcome, index);
        checkpoints += outcome.databaseSyncs;
    }
    EXPECT_GE(checkpoints, 1);
    EXPECT_LE(checkpoints, run.writes * (run.valueSize / pageSize + 4) / WalCommit::checkpointFrames + 1);
    // At most two writes' frames beyond the limit: a checkpoint empties the WAL.
    EXPECT_LT(m_largestWal,
              (WalCommit::checkpointFrames + 2 * (run.valueSize / pageSize + 4)) * (pageSize + 24));
    auto defaults = UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadOnly);
    ASSERT_TRUE(defaults.has_value());
    const int last = run.writes - 1;
    EXPECT_EQ(defaults->data(QString::number(last % 10)), value(last));
}

const WriteRun writeRuns[] = {
    {"valuesBelowTheLimit", 100 * pageSize, 30},
    {"valuesPastTheLimit", (WalCommit::checkpointFrames + 20) * pageSize, 4},
};
INSTANTIATE_TEST_SUITE_P(Rows, WalCommitRunTest, testing::ValuesIn(writeRuns), Testing::RowName());

// A reader still on an older snapshot keeps the checkpoint from copying the newest frames (the
// third write's) or anything at all (the fourth's): each write is on disk all the same, with the
// syncs of any other.
TEST_F(WalCommitTest, WritesBesideAnOlderSnapshotAreOnDisk)
{
    const QByteArray large((WalCommit::checkpointFrames + 20) * pageSize, 'x');
    ASSERT_TRUE(write(u"first"_s, large).onDisk);
    ASSERT_TRUE(write(u"second"_s, large).onDisk);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM defaults", nullptr, nullptr, nullptr);
    for (const int index : {3, 4}) {
        expectSyncsOfOneWrite(write(QString::number(index), large), index);
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(UserDefaults::openDatabase(m_path)->data(u"4"_s), large);
}

// The last connection to close (here one that checkpoints on close, as the application's may)
// removes the WAL, and another makes it again just as the next writer opens it: that writer
// still writes, and with its usual syncs.
TEST_F(WalCommitTest, AWalMadeAgainWhileItIsOpenedIsWritable)
{
    ASSERT_TRUE(write(u"first"_s, "1").onDisk);
    sqlite3* application = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(m_path).constData(), &application), SQLITE_OK);
    sqlite3_exec(application, "SELECT count(*) FROM defaults", nullptr, nullptr, nullptr);
    sqlite3_close(application);
    ASSERT_FALSE(QFileInfo::exists(m_path + u"-wal"_s));

    const AppearingWal race;
    const Outcome outcome = write(u"second"_s, "2");
    EXPECT_TRUE(race.played());
    expectSyncsOfOneWrite(outcome, 2);
    EXPECT_EQ(UserDefaults::openDatabase(m_path)->data(u"second"_s), "2");
}

// A commit whose sync fails is not seen by a connection that kept the WAL index nor by one that
// builds it again from the WAL once every connection has closed, which would read any of its
// frames left after the last commit as committed; and the next write goes after that commit.
TEST_F(WalCommitTest, ACommitWhoseSyncFailsLeavesNothingBehind)
{
    const QString walSync = u"sqlite-sync:defaults.sqlite3-wal"_s;
    ASSERT_TRUE(write(u"key"_s, "1").onDisk);
    auto reader = UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadOnly);
    ASSERT_EQ(reader->data(u"key"_s), "1");
    Testing::FaultyFileOperations files;
    files.reset(0);
    UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadWrite, files)->set(u"other"_s, "1");
    const QStringList cleanWrite = files.log();
    ASSERT_EQ(cleanWrite.count(walSync), 1) << cleanWrite.join(u' ').toStdString();

    files.reset(static_cast<int>(cleanWrite.indexOf(walSync)) + 1);
    auto failing = UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadWrite, files);
    ASSERT_TRUE(failing.has_value());
    EXPECT_THROW(failing->set(u"key"_s, "2"), SystemError);
    EXPECT_TRUE(files.log().contains(walSync + u'!')) << files.log().join(u' ').toStdString();
    EXPECT_EQ(reader->data(u"key"_s), "1");
    failing.reset();
    reader.reset();
    EXPECT_EQ(UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadOnly)->data(u"key"_s), "1");

    ASSERT_TRUE(write(u"third"_s, "3").onDisk);
    auto rebuilt = UserDefaults::openDatabase(m_path, UserDefaults::Access::ReadOnly);
    EXPECT_EQ(rebuilt->data(u"key"_s), "1");
    EXPECT_EQ(rebuilt->data(u"third"_s), "3");
}

} // namespace
