#include "BrenvoShare/Intake/StagingFolder.h"

#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "Platform/Foundation/SystemError.h"
#include "tests/Support/SystemErrorCode.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BrenvoShare {
namespace {

QString area(const QString& name)
{
    return Testing::sandboxDirectory() + QStringLiteral("/staging-") + name + QStringLiteral("/area");
}

unsigned modeOf(const QString& path)
{
    struct stat status
    {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

int copyErrorOf(const StagingFolder& folder, const QString& source)
{
    return Testing::errorCodeOf(
        [&] { folder.copyIn(source, QStringLiteral("copy.pdf"), ShareDraftLoader::largestCopy); });
}

// A 2 GiB file is known to be too long after 50 MB + 1 byte, and the copy is private whatever
// the umask and the source's mode.
TEST(StagingFolderTest, CopiesAtMostTheLargestCopyPrivately)
{
    const QString source = Testing::sandboxDirectory() + QStringLiteral("/huge.pdf");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-");
        ASSERT_TRUE(file.resize(qint64(2) << 30));
    }
    ::chmod(QFile::encodeName(source).constData(), 0666);
    const mode_t savedMask = ::umask(0);
    const StagingFolder folder(area(QStringLiteral("huge")), StagingFolder::newFolderName());
    const StagingFolder::Copy copy =
        folder.copyIn(source, QStringLiteral("huge.pdf"), ShareDraftLoader::largestCopy);
    ::umask(savedMask);
    EXPECT_EQ(copy.byteCount, ShareDraftLoader::largestCopy);
    EXPECT_EQ(QFileInfo(copy.path).size(), ShareDraftLoader::largestCopy);
    EXPECT_EQ(modeOf(copy.path), 0600u);
    EXPECT_EQ(modeOf(folder.path()), 0700u);
    EXPECT_EQ(modeOf(QFileInfo(folder.path()).path()), 0700u);
}

// A source whose length is not the length it had when opened is not copied: the kernel's files
// say so deterministically (procfs reports 0 bytes and has more, sysfs reports 4096 and has
// fewer), as a file that grows or shrinks under the copy would.
TEST(StagingFolderTest, ASourceWhoseLengthChangesIsNotCopied)
{
    const StagingFolder folder(area(QStringLiteral("torn")), StagingFolder::newFolderName());
    for (const char* source : {"/proc/self/status", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        SCOPED_TRACE(source);
        if (!QFileInfo::exists(QString::fromLatin1(source))) {
            continue;
        }
        EXPECT_EQ(copyErrorOf(folder, QString::fromLatin1(source)), EIO);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }
}

// Runs that die leave folders nobody holds locked; the next sweep removes those and nothing that
// a live run holds.
TEST(StagingFolderTest, SweepRemovesOnlyFoldersOfRunsThatAreGone)
{
    const QString staging = area(QStringLiteral("sweep"));
    const StagingFolder live(staging, StagingFolder::newFolderName());
    for (int i = 0; i < 3; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const StagingFolder abandoned(staging, StagingFolder::newFolderName());
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ASSERT_EQ(QDir(staging).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);
    StagingFolder::sweep(staging);
    EXPECT_EQ(QDir(staging).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(live.path()).fileName()});
}

} // namespace
} // namespace BrenvoShare
