/*
 * Tests path- and descriptor-based file operations in a temporary folder. It covers copying from
 * an open descriptor, reading prefixes, whole files and FIFO streams, atomic replacement,
 * attributes and existence checks, real paths, removal, and folder creation. Failures are checked
 * by the errno that errorCodeOf reports and by what they leave behind, such as a partial target or
 * a temporary file. FileSizeLimit makes writes fail part-way with EFBIG, so the cleanup after a
 * half-done copy or write can be seen. A last test races threads that create the same private
 * folder.
 */
#include "Platform/Files/FileOperations.h"

#include "Platform/Base/SystemError.h"
#include "tests/Support/SystemErrorCode.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

using Testing::errorCodeOf;

// Limits the size of files this process writes, so that a write fails half-way with EFBIG.
class FileSizeLimit
{
public:
    // Only the soft limit changes; the hard limit stays as saved. SIGXFSZ is ignored because by
    // default a write past the limit kills the process, while with the signal ignored the write
    // fails with EFBIG.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores both the limit and the earlier handler, so the limit lasts only for the object's
    // scope.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int);
};

class FileOperationsTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        return Testing::writeFile(path(name), bytes);
    }

    // An unreadable file yields a marker rather than empty bytes, so a missing target never
    // compares equal to expected empty contents.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // The fixed seed gives the same bytes on every run, so a failure repeats.
    static QByteArray randomBytes(qsizetype count)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        QRandomGenerator generator(42);
        generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
        return bytes;
    }

    // Hidden entries are listed too, so a leftover temporary file would show up in the
    // comparisons.
    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_folder;
    FileOperations m_files;
};

// An open file is copied from its start whatever its offset, which stays; the copy is this
// user's alone whatever the umask. A file that holds more than its length said when the copy
// began (procfs reports 0) is refused, leaving no target.
TEST_F(FileOperationsTest, CopyOfAnOpenFileIsWholePrivateAndOfTheLengthItHad)
{
    const QByteArray bytes = randomBytes(3 * 1024 * 1024 + 5);
    const FileDescriptor source = m_files.openForReading(write(u"source"_s, bytes));
    char skipped[10];
    // Reading 10 bytes moves the descriptor's offset. The checks below show the copy still starts
    // at byte 0 and leaves the offset at 10.
    ASSERT_EQ(::read(source.get(), skipped, sizeof skipped), 10);
    // With umask 0, the 0600 mode of the target can only come from copyFile.
    const mode_t umask = ::umask(0);
    m_files.copyFile(source, path(u"target"_s));
    ::umask(umask);
    EXPECT_EQ(contents(path(u"target"_s)), bytes);
    EXPECT_EQ(::lseek(source.get(), 0, SEEK_CUR), 10);
    struct stat status
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path(u"target"_s)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // readPrefix on a descriptor also reads from the start, despite the offset of 10.
    EXPECT_EQ(m_files.readPrefix(source, 5), bytes.left(5));

    const FileDescriptor growing = m_files.openForReading(u"/proc/self/stat"_s);
    EXPECT_EQ(errorCodeOf([&] { m_files.copyFile(growing, path(u"grown"_s)); }), EIO);
    EXPECT_FALSE(QFileInfo::exists(path(u"grown"_s)));

    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600), 0);
    // A FIFO is refused at open with EINVAL and a folder with EISDIR, before any copy begins.
    EXPECT_EQ(errorCodeOf([&] { m_files.openForReading(path(u"fifo"_s)); }), EINVAL);
    EXPECT_EQ(errorCodeOf([&] { m_files.openForReading(m_folder.path()); }), EISDIR);
}

TEST_F(FileOperationsTest, CopyOntoAnExistingTargetFailsAndLeavesItUntouched)
{
    const QString source = write(u"source"_s, "new");
    const QString target = write(u"target"_s, "old");

    // The target is created exclusively, so an existing one gives EEXIST and keeps its old
    // contents.
    EXPECT_EQ(errorCodeOf([&] { m_files.copyFile(m_files.openForReading(source), target); }), EEXIST);
    EXPECT_EQ(contents(target), "old");
}

TEST_F(FileOperationsTest, CopyOfASymbolicLinkCopiesItsTarget)
{
    const QString real = write(u"real"_s, "%PDF-1.7");
    QFile::link(real, path(u"link"_s));

    // Opening the link follows it, so the copy is a regular file holding the target's bytes.
    m_files.copyFile(m_files.openForReading(path(u"link"_s)), path(u"copy"_s));

    EXPECT_FALSE(QFileInfo(path(u"copy"_s)).isSymLink());
    EXPECT_EQ(contents(path(u"copy"_s)), "%PDF-1.7");
}

TEST_F(FileOperationsTest, CopyFailuresNameTheErrorAndLeaveNoTarget)
{
    QDir(m_folder.path()).mkdir(u"folder"_s);
    ::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600);
    const QString source = write(u"source"_s, "x");
    struct Row
    {
        const char* name;
        QString source;
        QString target;
        int code;
    };
    // Each row has its own target name, so one row's leftover cannot hide another's. The source is
    // opened inside the lambda, so open errors count as the copy's error.
    for (const Row& row : {Row{"missingSource", path(u"missing"_s), path(u"t1"_s), ENOENT},
                           Row{"folder", path(u"folder"_s), path(u"t2"_s), EISDIR},
                           Row{"fifoDoesNotBlock", path(u"fifo"_s), path(u"t3"_s), EINVAL},
                           Row{"missingTargetFolder", source, path(u"none/t4"_s), ENOENT}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(errorCodeOf([&] { m_files.copyFile(m_files.openForReading(row.source), row.target); }),
                  row.code);
        EXPECT_FALSE(QFileInfo::exists(row.target));
    }
}

TEST_F(FileOperationsTest, MissingSourceErrorNamesOperationAndPath)
{
    try {
        m_files.openForReading(path(u"missing"_s));
        FAIL() << "no error";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_EQ(error.operation(), u"open"_s);
        EXPECT_EQ(error.path(), path(u"missing"_s));
        // what() joins the operation, the path and the system's error text as "open <path>:
        // <message>".
        EXPECT_EQ(std::string(error.what()),
                  "open " + path(u"missing"_s).toStdString() + ": No such file or directory");
    }
}

TEST_F(FileOperationsTest, CopyThatFailsHalfWayRemovesItsPartialTarget)
{
    const QString source = write(u"source"_s, randomBytes(1024 * 1024));
    // The 64 KiB limit is far below the 1 MiB source, so the copy fails after writing part of the
    // target, which must then be gone.
    const FileSizeLimit limit(64 * 1024);

    EXPECT_EQ(errorCodeOf([&] { m_files.copyFile(m_files.openForReading(source), path(u"target"_s)); }),
              EFBIG);
    EXPECT_FALSE(QFileInfo::exists(path(u"target"_s)));
}

TEST_F(FileOperationsTest, RemoveItemRemovesFoldersWithContentsAndLinksWithoutTheirTargets)
{
    QDir(m_folder.path()).mkpath(u"tree/a/b"_s);
    write(u"tree/a/b/file"_s, "x");
    QDir(m_folder.path()).mkdir(u"kept"_s);
    write(u"kept/file"_s, "x");
    QFile::link(path(u"kept"_s), path(u"link"_s));

    // removeItem deletes a folder with everything in it, and for a link removes only the link, so
    // kept/file stays. Removing the tree a second time gives ENOENT.
    m_files.removeItem(path(u"tree"_s));
    m_files.removeItem(path(u"link"_s));

    EXPECT_EQ(entries(), QStringList{u"kept"_s});
    EXPECT_TRUE(QFileInfo::exists(path(u"kept/file"_s)));
    EXPECT_EQ(errorCodeOf([&] { m_files.removeItem(path(u"tree"_s)); }), ENOENT);
}

TEST_F(FileOperationsTest, AttributesReportSizeKindAndIdentity)
{
    write(u"file"_s, "12345");
    write(u"other"_s, "54321");
    QDir(m_folder.path()).mkdir(u"folder"_s);
    QFile::link(path(u"file"_s), path(u"link"_s));

    const FileAttributes file = m_files.attributes(path(u"file"_s));
    EXPECT_EQ(file.size, 5);
    EXPECT_EQ(file.kind, FileKind::regularFile);
    // attributes follows links, so the link's attributes equal the file's, and asking through an
    // open descriptor gives the same result. Two files of equal size still differ in identity.
    EXPECT_EQ(m_files.attributes(path(u"link"_s)), file);
    EXPECT_EQ(m_files.attributes(m_files.openForReading(path(u"file"_s))), file);
    EXPECT_NE(m_files.attributes(path(u"other"_s)).identity, file.identity);
    EXPECT_EQ(m_files.attributes(path(u"folder"_s)).kind, FileKind::folder);
    EXPECT_EQ(errorCodeOf([&] { m_files.attributes(path(u"missing"_s)); }), ENOENT);

    QFile::link(path(u"missing"_s), path(u"dangling"_s));
    // exists follows links too: a dangling link counts as absent, and a path below a regular file
    // is reported as absent rather than as an error.
    EXPECT_TRUE(m_files.exists(path(u"link"_s)));
    EXPECT_TRUE(m_files.exists(path(u"folder"_s)));
    EXPECT_FALSE(m_files.exists(path(u"dangling"_s)));
    EXPECT_FALSE(m_files.exists(path(u"file/below"_s)));
}

// Whether a folder is there or a program may be run, symbolic links followed; a path that
// cannot be asked about is a no. A folder can be run (entered), as access(2) says.
TEST_F(FileOperationsTest, FolderAndExecutableQuestionsFollowLinks)
{
    QDir(m_folder.path()).mkdir(u"folder"_s);
    QFile::link(path(u"folder"_s), path(u"folderLink"_s));
    QFile::setPermissions(write(u"tool"_s, "#!/bin/sh\n"), QFile::ReadOwner | QFile::ExeOwner);
    QFile::link(path(u"tool"_s), path(u"toolLink"_s));
    write(u"notes"_s, "text");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600), 0);

    EXPECT_EQ(m_files.attributes(path(u"fifo"_s)).kind, FileKind::fifo);
    struct Row
    {
        QString name;
        bool isFolder;
        bool canExecute;
    };
    const Row rows[] = {
        {u"folder"_s, true, true},    {u"folderLink"_s, true, true},    {u"tool"_s, false, true},
        {u"toolLink"_s, false, true}, {u"notes"_s, false, false},       {u"fifo"_s, false, false},
        {u"missing"_s, false, false}, {u"notes/below"_s, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(m_files.isFolder(path(row.name)), row.isFolder);
        EXPECT_EQ(m_files.canExecute(path(row.name)), row.canExecute);
    }
}

// Links are resolved before "..", as the kernel walks a path: "link/.." is the link target's
// parent, not the folder that holds the link.
TEST_F(FileOperationsTest, RealPathResolvesLinksBeforeDotDot)
{
    QDir(m_folder.path()).mkpath(u"a/b/c"_s);
    QFile::link(path(u"a/b/c"_s), path(u"link"_s));
    const QString folder = QFileInfo(m_folder.path()).canonicalFilePath();

    EXPECT_EQ(m_files.realPath(path(u"link/../c/."_s)), folder + u"/a/b/c"_s);
    EXPECT_EQ(m_files.realPath(path(u"link"_s)), folder + u"/a/b/c"_s);
    EXPECT_EQ(errorCodeOf([&] { m_files.realPath(path(u"link/missing"_s)); }), ENOENT);
    // Only a/b/c exists, so "c" directly under the test folder fails with ENOENT.
    EXPECT_EQ(errorCodeOf([&] { m_files.realPath(path(u"c"_s)); }), ENOENT);
}

TEST_F(FileOperationsTest, ReadPrefixReadsAtMostTheCountAndNeverWaits)
{
    write(u"pdf"_s, "%PDF-1.7\n");
    write(u"short"_s, "%PD");
    write(u"empty"_s, "");
    ::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600);
    QDir(m_folder.path()).mkdir(u"folder"_s);

    EXPECT_EQ(m_files.readPrefix(path(u"pdf"_s), 5), "%PDF-");
    EXPECT_EQ(m_files.readPrefix(path(u"short"_s), 5), "%PD");
    EXPECT_EQ(m_files.readPrefix(path(u"empty"_s), 5), "");
    // The FIFO has no writer, yet readPrefix returns empty at once instead of blocking.
    EXPECT_EQ(m_files.readPrefix(path(u"fifo"_s), 5), "");
    EXPECT_EQ(errorCodeOf([&] { m_files.readPrefix(path(u"folder"_s), 5); }), EISDIR);
    EXPECT_EQ(errorCodeOf([&] { m_files.readPrefix(path(u"missing"_s), 5); }), ENOENT);
    EXPECT_EQ(m_files.readFile(path(u"pdf"_s)), "%PDF-1.7\n");
}

TEST_F(FileOperationsTest, ReadStreamWaitsForAFifoWriterToClose)
{
    const QString fifo = path(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so this thread waits for
    // readStream. The pause means the reader sees "first " alone and must keep reading until end
    // of file, which comes when QFile closes as the lambda ends.
    std::thread writer([&] {
        QFile file(fifo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("first ");
        file.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        file.write("second");
    });

    EXPECT_EQ(m_files.readStream(fifo), "first second");
    writer.join();
    EXPECT_EQ(errorCodeOf([&] { m_files.readStream(path(u"missing"_s)); }), ENOENT);
}

TEST_F(FileOperationsTest, AtomicWriteReplacesTheFileAndKeepsItsMode)
{
    const QString target = write(u"list.json"_s, "[\"old\"]");
    ::chmod(QFile::encodeName(target).constData(), 0640);

    // The existing 0640 mode is kept. A new file gets 0600 unless newFileMode asks otherwise, as
    // picture.png does with 0644 and durable off.
    m_files.writeFileAtomically(target, "[\"new\"]");
    m_files.writeFileAtomically(path(u"fresh.json"_s), "[]");
    m_files.writeFileAtomically(path(u"picture.png"_s), "png", {.durable = false, .newFileMode = 0644});
    // A folder named through a symbolic link is the folder it leads to.
    QDir(m_folder.path()).mkdir(u"real"_s);
    QFile::link(path(u"real"_s), path(u"linked"_s));
    m_files.writeFileAtomically(path(u"linked/through.txt"_s), "x");

    EXPECT_EQ(contents(target), "[\"new\"]");
    EXPECT_EQ(contents(path(u"fresh.json"_s)), "[]");
    EXPECT_EQ(contents(path(u"picture.png"_s)), "png");
    const auto mode = [](const QString& file) {
        struct stat status
        {};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
    };
    EXPECT_EQ(mode(target), 0640u);
    EXPECT_EQ(mode(path(u"fresh.json"_s)), 0600u);
    EXPECT_EQ(mode(path(u"picture.png"_s)), 0644u);
    EXPECT_EQ(contents(path(u"real/through.txt"_s)), "x");
    // The listing includes hidden entries, so it proves no temporary file is left beside the
    // targets.
    EXPECT_EQ(entries(),
              (QStringList{u"fresh.json"_s, u"linked"_s, u"list.json"_s, u"picture.png"_s, u"real"_s}));
}

TEST_F(FileOperationsTest, FailedAtomicWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const QString target = write(u"list.json"_s, "[\"old\"]");
    QDir(m_folder.path()).mkpath(u"folder/inside"_s);
    {
        // The braces end the size limit before the next write, so the folder case fails for its
        // own reason and not with EFBIG.
        const FileSizeLimit limit(64 * 1024);
        EXPECT_EQ(errorCodeOf([&] { m_files.writeFileAtomically(target, randomBytes(1024 * 1024)); }), EFBIG);
    }
    // A target that is a non-empty folder is refused with some error and keeps its contents.
    EXPECT_NE(errorCodeOf([&] { m_files.writeFileAtomically(path(u"folder"_s), "x"); }), 0);

    EXPECT_EQ(contents(target), "[\"old\"]");
    EXPECT_TRUE(QFileInfo(path(u"folder/inside"_s)).isDir());
    EXPECT_EQ(entries(), (QStringList{u"folder"_s, u"list.json"_s}));
}

TEST_F(FileOperationsTest, CreateDirectoryMakesIntermediatesAndAcceptsAnExistingFolder)
{
    write(u"file"_s, "x");

    // Repeating the call, with or without a trailing slash, succeeds on the folder that exists. A
    // regular file at the path gives EEXIST, and a path below a file gives ENOTDIR.
    m_files.createDirectory(path(u"a/b/c"_s));
    m_files.createDirectory(path(u"a/b/c"_s));
    m_files.createDirectory(path(u"a/b/c/"_s));

    EXPECT_TRUE(QFileInfo(path(u"a/b/c"_s)).isDir());
    EXPECT_EQ(errorCodeOf([&] { m_files.createDirectory(path(u"file"_s)); }), EEXIST);
    EXPECT_EQ(errorCodeOf([&] { m_files.createDirectory(path(u"file/sub"_s)); }), ENOTDIR);
}

TEST_F(FileOperationsTest, CreatePrivateDirectoryAcceptsOnlyAPrivateFolderOfThisUser)
{
    // mkdir followed by chmod gives the folder exactly this mode, whatever the umask.
    const auto makeFolder = [&](const char* name, mode_t mode) {
        const QByteArray native = QFile::encodeName(path(QString::fromLatin1(name)));
        ::mkdir(native.constData(), mode);
        ::chmod(native.constData(), mode);
    };
    makeFolder("private", 0700);
    makeFolder("groupReadable", 0750);
    makeFolder("worldWritable", 0777);
    QFile::link(path(u"private"_s), path(u"link"_s));
    write(u"file"_s, "x");
    struct Row
    {
        const char* name;
        int code;
    };
    // A new path is made together with its missing parents, and an existing 0700 folder is
    // accepted. Folders others can read or write give EPERM, a link to a private folder gives
    // ENOTDIR, and a regular file gives EEXIST.
    for (const Row& row : {Row{"new/nested", 0}, Row{"private", 0}, Row{"groupReadable", EPERM},
                           Row{"worldWritable", EPERM}, Row{"link", ENOTDIR}, Row{"file", EEXIST}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(errorCodeOf([&] { m_files.createPrivateDirectory(path(QString::fromLatin1(row.name))); }),
                  row.code);
    }
    struct stat status
    {};
    ASSERT_EQ(::lstat(QFile::encodeName(path(u"new/nested"_s)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // The parent made along the way is also 0700, not only the last folder.
    ASSERT_EQ(::lstat(QFile::encodeName(path(u"new"_s)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(FileOperationsConcurrency, CreatePrivateDirectorySucceedsForEveryRacingThread)
{
    const QTemporaryDir folder;
    const FileOperations files;
    constexpr int threadCount = 12;
    for (int round = 0; round < 20; ++round) {
        // Each round uses a fresh path with two missing parents above the target, so the threads
        // race on creating every level. None may fail because another thread made a level first.
        const QString target = folder.filePath(u"round%1/shared/BrenvoShare-X"_s.arg(round));
        std::atomic<int> ready = 0;
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int index = 0; index < threadCount; ++index) {
            threads.emplace_back([&] {
                // Each thread counts itself and spins until all have started, so the calls overlap
                // as closely as possible.
                ++ready;
                while (ready.load() < threadCount) {
                    std::this_thread::yield();
                }
                try {
                    files.createPrivateDirectory(target);
                } catch (const SystemError&) {
                    ++failures;
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(failures.load(), 0) << "round " << round;
        EXPECT_TRUE(QFileInfo(target).isDir());
    }
}

} // namespace
