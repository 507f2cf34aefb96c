/*
 * Tests a handle on an opened folder. Opening refuses links, files, and folders that others could
 * write or own, unless the requirements passed allow them. Work done through the handle later
 * stays in the folder that was opened, even after its path is swapped for a link. Names given to
 * the handle must each be a single entry and are never followed as links. Atomic writes, renames,
 * created folders and tree removal are checked for their modes, refusals and what they leave
 * behind. The helpers set modes with chmod, so the umask does not shape what is tested.
 */
#include "Platform/Files/DirectoryHandle.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "tests/Support/SystemErrorCode.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

using Testing::errorCodeOf;

// Local 8-bit form of a path, for the POSIX calls the tests make directly.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Keeps the setuid, setgid and sticky bits too, so an expected 0600 also means no special bit is
// set. lstat reports a link's own mode, not its target's.
unsigned modeOf(const QString& path)
{
    struct stat status
    {};
    ::lstat(native(path).constData(), &status);
    return status.st_mode & 07777;
}

// O_EXCL makes this fail if the name already exists, so each call proves a new entry. The single
// write must take all the bytes or the test stops.
void createIn(const DirectoryHandle& folder, const QString& name, const QByteArray& bytes)
{
    FileDescriptor file = folder.openFile(name, O_WRONLY | O_CREAT | O_EXCL);
    ASSERT_EQ(::write(file.get(), bytes.constData(), size_t(bytes.size())), bytes.size());
}

class DirectoryHandleTest : public testing::Test
{
public:
    QString path(const QString& name) const { return m_root.filePath(name); }
    // mkdir gives 0700 as cut by the umask, and chmod then sets exactly the asked mode, including
    // the sticky bit of 01777. On an existing folder only the chmod takes effect.
    QString makeFolder(const QString& name, unsigned mode = 0700) const
    {
        const QString folder = path(name);
        ::mkdir(native(folder).constData(), 0700);
        ::chmod(native(folder).constData(), mode);
        return folder;
    }

    QTemporaryDir m_root;
};

// Each row makes its own entry under a distinct name and expects the error errorCodeOf reports,
// with 0 for an open that succeeds. Default requirements give ENOTDIR for a link or a file, and
// EPERM for group- or world-writable folders or another owner's folder. any() accepts even another
// owner's 0777 folder. {true, 077} refuses a 0755 folder.
TEST_F(DirectoryHandleTest, OpenRefusesWhatOthersCouldRedirectOrChange)
{
    const struct Row
    {
        const char* name;
        std::function<QString(DirectoryHandleTest&)> make;
        DirectoryRequirements requirements;
        int expected;
    } rows[] = {
        {"own folder, mode 0755", [](auto& t) { return t.makeFolder(u"a"_s, 0755); }, {}, 0},
        {"symbolic link to an own folder",
         [](auto& t) {
             QFile::link(t.makeFolder(u"real"_s), t.path(u"link"_s));
             return t.path(u"link"_s);
         },
         {},
         ENOTDIR},
        {"a file",
         [](auto& t) {
             Testing::writeFile(t.path(u"file"_s), "x");
             return t.path(u"file"_s);
         },
         {},
         ENOTDIR},
        {"writable by others", [](auto& t) { return t.makeFolder(u"b"_s, 01777); }, {}, EPERM},
        {"writable by the group", [](auto& t) { return t.makeFolder(u"c"_s, 0770); }, {}, EPERM},
        {"owned by someone else",
         [](auto& t) {
             const QString folder = t.makeFolder(u"d"_s, 0755);
             EXPECT_EQ(::chown(native(folder).constData(), 65534, 65534), 0);
             return folder;
         },
         {},
         EPERM},
        {"someone else's, any folder accepted",
         [](auto& t) {
             const QString folder = t.makeFolder(u"e"_s, 0777);
             EXPECT_EQ(::chown(native(folder).constData(), 65534, 65534), 0);
             return folder;
         },
         DirectoryRequirements::any(), 0},
        {"readable by others, private asked", [](auto& t) { return t.makeFolder(u"f"_s, 0755); },
         DirectoryRequirements{true, 077}, EPERM},
        {"missing", [](auto& t) { return t.path(u"missing"_s); }, {}, ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = row.make(*this);
        EXPECT_EQ(errorCodeOf([&] { FileOperations::system().openDirectory(folder, row.requirements); }),
                  row.expected);
    }
}

// The handle is taken before the swap, so the file created and renamed through it ends up in the
// moved folder. Nothing reaches the 0777 folder that the old path now leads to.
TEST_F(DirectoryHandleTest, WorksOnTheOpenedFolderAfterItsPathWasRedirected)
{
    const QString folder = makeFolder(u"private"_s);
    const QString elsewhere = makeFolder(u"elsewhere"_s, 0777);
    const DirectoryHandle handle =
        FileOperations::system().openDirectory(folder, DirectoryRequirements{true, 077});

    // Someone swaps the folder for a link to their own once it is open.
    ASSERT_EQ(::rename(native(folder).constData(), native(path(u"moved"_s)).constData()), 0);
    ASSERT_TRUE(QFile::link(elsewhere, folder));

    createIn(handle, u"copy.pdf"_s, "%PDF-1");
    handle.rename(u"copy.pdf"_s, handle, u"published.pdf"_s);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_EQ(QDir(path(u"moved"_s)).entryList(QDir::Files, QDir::Name), QStringList{u"published.pdf"_s});
}

TEST_F(DirectoryHandleTest, NamesStayInsideTheFolderAndLinksAreNeverFollowed)
{
    const DirectoryHandle handle = FileOperations::system().openDirectory(makeFolder(u"folder"_s));
    // Empty, dot, dot-dot and any name holding a slash are refused with EINVAL by both calls.
    for (const QString& name : {u""_s, u"."_s, u".."_s, u"../escape"_s, u"a/b"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(errorCodeOf([&] { handle.openFile(name, O_WRONLY | O_CREAT); }), EINVAL);
        EXPECT_EQ(errorCodeOf([&] { handle.createSubdirectory(name, 0700); }), EINVAL);
    }
    Testing::writeFile(path(u"outside"_s), "theirs");
    ASSERT_TRUE(QFile::link(path(u"outside"_s), handle.filePath(u"planted"_s)));
    // The planted link gives ELOOP when opened as a file or read, and ENOTDIR when opened as a
    // folder, so the file outside is never reached.
    EXPECT_EQ(errorCodeOf([&] { handle.openFile(u"planted"_s, O_WRONLY | O_TRUNC); }), ELOOP);
    EXPECT_EQ(errorCodeOf([&] { handle.openSubdirectory(u"planted"_s); }), ENOTDIR);
    EXPECT_EQ(errorCodeOf([&] { handle.readFile(u"planted"_s); }), ELOOP);
}

// A replaced file is whole, private and alone when asked: no hidden file stays, after success or
// failure.
TEST_F(DirectoryHandleTest, AtomicWriteSwapsInAWholePrivateFile)
{
    const DirectoryHandle handle = FileOperations::system().openDirectory(makeFolder(u"folder"_s));
    // With umask 0, the 0600 checked below can only come from the write itself. The chmod to 0644
    // between the two writes shows that replacedFileKeepsMode false drops the old file's mode.
    const mode_t savedMask = ::umask(0);
    const AtomicWriteOptions privateFile{.replacedFileKeepsMode = false};
    handle.writeFileAtomically(u"list.json"_s, "[\"first\"]", privateFile);
    ::chmod(native(handle.filePath(u"list.json"_s)).constData(), 0644);
    handle.writeFileAtomically(u"list.json"_s, "[\"first\",\"second\"]", privateFile);
    ::umask(savedMask);
    EXPECT_EQ(handle.readFile(u"list.json"_s), "[\"first\",\"second\"]");
    EXPECT_EQ(modeOf(handle.filePath(u"list.json"_s)), 0600u);

    // A non-empty folder cannot be swapped for a file, so this write must fail. Only list.json and
    // busy may remain, so no temporary file was left behind.
    ASSERT_EQ(::mkdir(native(handle.filePath(u"busy"_s)).constData(), 0700), 0);
    createIn(FileOperations::system().openDirectory(handle.filePath(u"busy"_s)), u"inside"_s, "x");
    EXPECT_NE(errorCodeOf([&] { handle.writeFileAtomically(u"busy"_s, "new"); }), 0);
    EXPECT_EQ(handle.entryNames().size(), 2) << handle.entryNames().join(u' ').toStdString();
}

TEST_F(DirectoryHandleTest, RenameNeverReplacesUnlessAsked)
{
    const DirectoryHandle from = FileOperations::system().openDirectory(makeFolder(u"from"_s));
    const DirectoryHandle to = FileOperations::system().openDirectory(makeFolder(u"to"_s));
    createIn(from, u"new"_s, "new");
    createIn(to, u"taken"_s, "old");

    // By default a taken name gives EEXIST and a missing source ENOENT. Passing true lets the
    // rename replace taken, which then holds the moved file's bytes.
    EXPECT_EQ(errorCodeOf([&] { from.rename(u"new"_s, to, u"taken"_s); }), EEXIST);
    EXPECT_EQ(errorCodeOf([&] { from.rename(u"missing"_s, to, u"free"_s); }), ENOENT);

    from.rename(u"new"_s, to, u"free"_s);
    EXPECT_EQ(from.entryNames(), QStringList());
    to.rename(u"free"_s, to, u"taken"_s, true);
    EXPECT_EQ(to.entryNames(), QStringList{u"taken"_s});
    QFile taken(to.filePath(u"taken"_s));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "new");
}

TEST_F(DirectoryHandleTest, CreatedFoldersGetTheirModeWhateverTheUmask)
{
    // A 0077 umask would turn 0755 into 0700 if the mode went only through mkdir, so expecting
    // 0755 shows the mode is applied regardless of the umask. Creating an existing name gives
    // EEXIST rather than reusing it.
    const mode_t savedMask = ::umask(0077);
    const DirectoryHandle base = FileOperations::system()
                                     .openDirectory(m_root.path(), DirectoryRequirements::any())
                                     .createSubdirectory(u"base"_s, 0755);
    const DirectoryHandle staging = base.createSubdirectory(u"staging"_s, 0700);
    ::umask(savedMask);

    EXPECT_EQ(modeOf(path(u"base"_s)), 0755u);
    EXPECT_EQ(modeOf(staging.path()), 0700u);
    EXPECT_EQ(errorCodeOf([&] { base.createSubdirectory(u"staging"_s, 0700); }), EEXIST);
}

TEST_F(DirectoryHandleTest, RemoveTreeRemovesOnlyWhatIsInside)
{
    const DirectoryHandle base = FileOperations::system().openDirectory(makeFolder(u"base"_s));
    const DirectoryHandle tree = base.createSubdirectory(u"tree"_s, 0700);
    createIn(tree, u"file"_s, "x");
    createIn(tree.createSubdirectory(u"nested"_s, 0700), u"deeper"_s, "y");
    const QString outside = makeFolder(u"outside"_s);
    Testing::writeFile(outside + u"/keep"_s, "keep");
    // The link inside the tree leads to a folder outside it. removeTree must delete only the link,
    // so outside/keep survives.
    ASSERT_TRUE(QFile::link(outside, tree.filePath(u"link-to-folder"_s)));
    createIn(base, u"plain"_s, "z");

    base.removeTree(u"tree"_s);
    EXPECT_EQ(base.entryNames(), QStringList{u"plain"_s});
    EXPECT_TRUE(QFile::exists(outside + u"/keep"_s));
    // removeTree refuses a regular file with ENOTDIR, and removeFile refuses a missing name with
    // ENOENT.
    EXPECT_EQ(errorCodeOf([&] { base.removeTree(u"plain"_s); }), ENOTDIR);
    EXPECT_EQ(errorCodeOf([&] { base.removeFile(u"missing"_s); }), ENOENT);
    base.removeFile(u"plain"_s);
    EXPECT_TRUE(base.entryNames().isEmpty());
    base.sync();
}

} // namespace
