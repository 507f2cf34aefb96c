#include "Platform/Defaults/WalCommit.h"

#include "Platform/Defaults/UserDefaults.h"
#include "tests/Platform/Defaults/AppearingWalVfs.h"
#include "tests/Platform/Defaults/SyncRecordingVfs.h"
#include "tests/Support/RowName.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Platform;
using namespace Qt::StringLiterals;
using Testing::AppearingWalVfs;
using Testing::SyncRecordingVfs;

namespace {

class SyncRecordingEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        AppearingWalVfs::install();
        SyncRecordingVfs::install();
    }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new SyncRecordingEnvironment);

constexpr qint64 pageSize = 4096;

// A suite's database as separate processes write it: every write through a new connection, and
// after each what reached the disk. The database exists before (making it takes syncs of its own).
class WalCommitTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UserDefaults::openDatabase(m_path).has_value()); }

    // The write's frames are on disk once the WAL has no unsynced writes. The database file may
    // have some after a checkpoint that could not copy everything: SQLite syncs it before it
    // lets the WAL begin again.
    struct Outcome
    {
        bool onDisk;
        int syncs;
    };

    Outcome write(const QString& key, const QByteArray& value)
    {
        const int before = syncs();
        auto defaults = UserDefaults::openDatabase(m_path);
        EXPECT_TRUE(defaults.has_value());
        defaults->set(key, value);
        const int during = syncs() - before;
        m_largestWal = std::max(m_largestWal, QFileInfo(m_path + u"-wal"_s).size());
        return {!SyncRecordingVfs::record(m_path + u"-wal"_s).unsyncedWrites, during};
    }

    int syncs() const
    {
        return SyncRecordingVfs::record(m_path).syncs + SyncRecordingVfs::record(m_path + u"-wal"_s).syncs;
    }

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

// Each write is on disk when it returns, after at most two syncs, and the WAL stays bounded also
// when no connection outlives a write: values that fill the WAL over many writes, and values
// each larger than the WAL's limit.
TEST_P(WalCommitRunTest, EveryWriteIsOnDiskAfterAtMostTwoSyncs)
{
    const WriteRun& run = GetParam();
    const auto value = [&](int index) {
        return QByteArray(run.valueSize, static_cast<char>('a' + index % 26));
    };
    for (int index = 0; index < run.writes; ++index) {
        const Outcome outcome = write(QString::number(index % 10), value(index));
        ASSERT_TRUE(outcome.onDisk) << "write " << index;
        ASSERT_GE(outcome.syncs, 1) << "write " << index;
        ASSERT_LE(outcome.syncs, 2) << "write " << index;
    }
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
// third write's) or anything at all (the fourth's), and then it syncs the WAL only when it copies
// something: each write is on disk all the same, after at most two syncs.
TEST_F(WalCommitTest, WritesBesideAnOlderSnapshotAreOnDisk)
{
    const QByteArray large((WalCommit::checkpointFrames + 20) * pageSize, 'x');
    ASSERT_TRUE(write(u"first"_s, large).onDisk);
    ASSERT_TRUE(write(u"second"_s, large).onDisk);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM defaults", nullptr, nullptr, nullptr);
    for (const QString& key : {u"third"_s, u"fourth"_s}) {
        const Outcome outcome = write(key, large);
        EXPECT_TRUE(outcome.onDisk) << key.toStdString();
        EXPECT_LE(outcome.syncs, 2) << key.toStdString();
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(UserDefaults::openDatabase(m_path)->data(u"fourth"_s), large);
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

    AppearingWalVfs::armOnce();
    const Outcome outcome = write(u"second"_s, "2");
    EXPECT_TRUE(AppearingWalVfs::played());
    EXPECT_TRUE(outcome.onDisk);
    EXPECT_LE(outcome.syncs, 2);
    EXPECT_EQ(UserDefaults::openDatabase(m_path)->data(u"second"_s), "2");
}

} // namespace
