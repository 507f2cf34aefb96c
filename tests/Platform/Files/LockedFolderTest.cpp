#include "Platform/Files/LockedFolder.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// Runs make folders while others sweep the same parent without pause, as the starts of many runs
// at once do: every folder is made, and is still there once made, until its run removes it. A
// sweep that could come between making a folder and locking it would take it from its run.
TEST(LockedFolderConcurrency, SweepsNeverTakeAFolderBeingMade)
{
    const QString parentPath = Testing::sandboxDirectory() + QStringLiteral("/locked-folders");
    QDir().mkpath(parentPath);
    const DirectoryHandle parent = FileOperations::system().openDirectory(parentPath);
    std::atomic<bool> making{true};
    std::vector<std::thread> sweepers;
    for (int i = 0; i < 2; ++i) {
        sweepers.emplace_back([&] {
            while (making.load()) {
                for (const QString& name : FileOperations::system().openDirectory(parentPath).entryNames()) {
                    LockedFolder::removeIfAbandoned(parent, name);
                }
            }
        });
    }
    constexpr int makers = 4;
    constexpr int foldersEach = 500;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int maker = 0; maker < makers; ++maker) {
        threads.emplace_back([&, maker] {
            for (int i = 0; i < foldersEach; ++i) {
                const QString name = QStringLiteral("run-%1-%2").arg(maker).arg(i);
                try {
                    LockedFolder folder(FileOperations::system().openDirectory(parentPath), name, 0700);
                    if (!QFileInfo(parentPath + u'/' + name).isDir()) {
                        ++failures;
                    }
                } catch (const SystemError&) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    making = false;
    for (std::thread& sweeper : sweepers) {
        sweeper.join();
    }
    EXPECT_EQ(failures.load(), 0) << "of " << makers * foldersEach << " folders";
    EXPECT_TRUE(QDir(parentPath).isEmpty());
}

// A folder nobody holds is swept; one its run holds is left.
TEST(LockedFolderTest, OnlyAFolderNobodyHoldsIsRemoved)
{
    const QString parentPath = Testing::sandboxDirectory() + QStringLiteral("/abandoned");
    QDir().mkpath(parentPath + QStringLiteral("/gone"));
    const DirectoryHandle parent = FileOperations::system().openDirectory(parentPath);
    const LockedFolder held(FileOperations::system().openDirectory(parentPath), QStringLiteral("held"), 0700);
    EXPECT_FALSE(LockedFolder::removeIfAbandoned(parent, QStringLiteral("held")));
    EXPECT_TRUE(LockedFolder::removeIfAbandoned(parent, QStringLiteral("gone")));
    EXPECT_EQ(QDir(parentPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("held")});
}

} // namespace
} // namespace Platform
