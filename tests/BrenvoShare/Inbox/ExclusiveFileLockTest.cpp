#include "BrenvoShare/Inbox/ExclusiveFileLock.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"
#include "tests/Support/SystemErrorCode.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace BrenvoShare {
namespace {

using namespace std::chrono_literals;

// The errno of a lock that could not be taken, or 0 when it was.
int lockError(const QString& path, std::chrono::milliseconds timeout)
{
    return Testing::errorCodeOf([&] {
        const QFileInfo file(path);
        const ExclusiveFileLock lock(Platform::FileOperations::system().openDirectory(file.path()),
                                     file.fileName(), timeout);
    });
}

class ExclusiveFileLockTest : public ::testing::Test
{
protected:
    QTemporaryDir folder{Testing::sandboxDirectory() + QStringLiteral("/lock-XXXXXX")};
    QString path = folder.path() + QStringLiteral("/list.lock");
};

// A holder that keeps the lock makes the next one give up after its time, not wait for ever; once
// the holder lets go, the lock is granted again.
TEST_F(ExclusiveFileLockTest, GivesUpAfterItsTimeAndIsGrantedOnceReleased)
{
    std::optional<ExclusiveFileLock> holder;
    holder.emplace(Platform::FileOperations::system().openDirectory(folder.path()),
                   QStringLiteral("list.lock"), 0ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lockError(path, 200ms), EBUSY);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    holder.reset();
    EXPECT_EQ(lockError(path, 0ms), 0);
    EXPECT_EQ(fileMode(path), 0600u);
}

// A link in the lock file's place, dangling or not, is refused and nothing is made where it points.
TEST_F(ExclusiveFileLockTest, NeverFollowsALink)
{
    const QString target = folder.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(lockError(path, 0ms), ELOOP);
    EXPECT_FALSE(QFileInfo::exists(target));

    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    EXPECT_EQ(lockError(path, 0ms), ELOOP);
}

} // namespace
} // namespace BrenvoShare
