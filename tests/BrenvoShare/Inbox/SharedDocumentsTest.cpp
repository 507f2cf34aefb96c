/*
 * Exercises saving, removing and sweeping shared PDFs in the SharedDocuments folder of each
 * InboxStorageMode, using real files in a sandbox. Table rows build a source or a removal target.
 * The parameterised tests cross every row with both storage modes. Each case compares the outcome
 * string from outcomeOf with the row's, then checks what the folder holds. SetUp calls
 * removeInboxFolders and remakes the scratch folder before each case, because the entry-count
 * checks expect an empty folder at the start. A FileOperations whose copy throws, and a forked
 * child that dies holding a locked folder, stand in for a failed copy and an abandoned run.
 */
#include "BrenvoShare/Inbox/SharedDocuments.h"

#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/LockedFolder.h"
#include "Platform/Files/StandardPaths.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"
#include "tests/Support/FilePermissionChecks.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace BrenvoShare {
namespace {

// A small PDF built by the test support from the given argument, used as the content of ordinary
// sources and of the fixture's 0.pdf.
const QByteArray pdf = Testing::minimalPdf("\xE2\xE3\xCF\xD3");

// A file of `size` bytes that starts with "%PDF-" (sparse, so large ones cost nothing).
void writePdfOfSize(const QString& path, qint64 size)
{
    // Only the five signature bytes are written; the resize pads the rest, so a row one byte over
    // largestDocumentSize needs no real data.
    Testing::writeFile(path, QByteArrayLiteral("%PDF-"));
    // An ASSERT failing here returns from this helper only, so the calling test goes on with
    // whatever file exists.
    ASSERT_TRUE(QFile::resize(path, size));
}

// Identifies a file's content without holding all of it; empty when it cannot be read.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // MD5 is used only to compare contents. A failed open or read yields an empty array, which the
    // save test treats as having no source digest and so skips its source-unchanged check.
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

// Makes the source `name` holding `bytes` in the scratch folder.
std::function<QString(const QString& scratch)> fileHolding(QString name, QByteArray bytes)
{
    // The lambda owns its own copies of the name and bytes, because saveRows is a static table
    // whose factories run later, once per case, against that case's fresh scratch folder.
    return [name = std::move(name), bytes = std::move(bytes)](const QString& scratch) {
        Testing::writeFile(scratch + u'/' + name, bytes);
        return scratch + u'/' + name;
    };
}

// Makes the source `name` in the scratch folder, a PDF of `size` bytes.
std::function<QString(const QString& scratch)> pdfOfSize(QString name, qint64 size)
{
    return [name = std::move(name), size](const QString& scratch) {
        writePdfOfSize(scratch + u'/' + name, size);
        return scratch + u'/' + name;
    };
}

// One save case: a row name, a factory for the source, the outcome string expected from outcomeOf
// ("ok" when stored), and whether permission checks apply.
struct SaveRow
{
    const char* name;
    // Makes the source inside the given scratch folder and returns its path.
    std::function<QString(const QString& scratch)> makeSource;
    std::string outcome;
    // Whether the save runs with file permissions enforced even for root.
    bool permissionChecks = false;
};

// Rows probe the size limit from both sides and non-regular sources, which must be refused before
// they are opened. They also cover access errors and the signature check. A source counts as a PDF
// only if its very first bytes are the signature: a byte order mark or a space in front fails, and
// an extension does not matter. An empty file gets the same outcome as an oversized one, not the
// one given to three stray bytes.
const SaveRow saveRows[] = {
    {"smallPdf", fileHolding(QStringLiteral("a.pdf"), pdf), "ok"},
    {"largestSizeIsStored", pdfOfSize(QStringLiteral("big.pdf"), largestDocumentSize), "ok"},
    {"oneByteTooLarge", pdfOfSize(QStringLiteral("big.pdf"), largestDocumentSize + 1), "cocoa 263"},
    {"emptyFileIsTooLargeNotCorrupt", fileHolding(QStringLiteral("empty.pdf"), QByteArray()), "cocoa 263"},
    {"folderNamedPdf",
     [](const QString& scratch) {
         // A directory carrying a .pdf name must get the same refusal as the size rows, not be
         // treated as a document.
         QDir(scratch).mkdir(QStringLiteral("x.pdf"));
         return scratch + QStringLiteral("/x.pdf");
     },
     "cocoa 263"},
    // Opening a FIFO without a writer would block: it must be refused before that.
    {"fifo",
     [](const QString& scratch) {
         const QString path = scratch + QStringLiteral("/pipe.pdf");
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     },
     "cocoa 263"},
    {"device", [](const QString&) { return QStringLiteral("/dev/zero"); }, "cocoa 263"},
    {"missing", [](const QString& scratch) { return scratch + QStringLiteral("/gone.pdf"); }, "ENOENT"},
    {"unreadable",
     [](const QString& scratch) {
         // The file is given write-only permission for its owner, so reading it fails. The row's
         // permissionChecks flag keeps that refusal in force when the tests run as root.
         const QString path = scratch + QStringLiteral("/locked.pdf");
         Testing::writeFile(path, pdf);
         QFile::setPermissions(path, QFile::WriteOwner);
         return path;
     },
     "EACCES", true},
    {"threeBytes", fileHolding(QStringLiteral("short.pdf"), QByteArrayLiteral("%PD")), "cocoa 259"},
    {"byteOrderMarkBeforeSignature",
     fileHolding(QStringLiteral("bom.pdf"), QByteArrayLiteral("\xEF\xBB\xBF%PDF-1.4")), "cocoa 259"},
    {"spaceBeforeSignature", fileHolding(QStringLiteral("space.pdf"), QByteArrayLiteral(" %PDF-1.4")),
     "cocoa 259"},
    {"signatureDecidesNotExtension",
     fileHolding(QStringLiteral("notes.txt"), QByteArrayLiteral("%PDF-anything at all")), "ok"},
};

class SaveSharedDocumentTest : public ::testing::TestWithParam<std::tuple<InboxStorageMode, SaveRow>>
{
protected:
    void SetUp() override
    {
        removeInboxFolders();
        // Rows reuse names such as big.pdf, so the scratch folder is emptied and remade before
        // every case.
        m_scratch = Testing::sandboxDirectory() + QStringLiteral("/sources");
        QDir(m_scratch).removeRecursively();
        QDir().mkpath(m_scratch);
    }

    QString m_scratch;
};

TEST_P(SaveSharedDocumentTest, StoresOrRefusesAndLeavesNothingBehind)
{
    // Named references, not a structured binding: clang 14 (clang-tidy) cannot capture one in a lambda.
    const InboxStorageMode mode = std::get<0>(GetParam());
    const auto& row = std::get<1>(GetParam());
    const QString source = row.makeSource(m_scratch);
    // Only regular files are hashed before the save. The folder, FIFO, /dev/zero and missing rows
    // get an empty digest, so the test never reads a pipe without a writer or an endless device.
    const QByteArray sourceDigest = QFileInfo(source).isFile() ? digestOf(source) : QByteArray();

    SharedDocument stored;
    const std::string outcome = outcomeOf([&] {
        // The checks object lives only inside the lambda, so enforced permissions cover the save
        // alone and not the folder listing that follows.
        std::optional<Testing::FilePermissionChecks> checks;
        if (row.permissionChecks) {
            checks.emplace();
        }
        stored = saveSharedDocument(mode, QUrl::fromLocalFile(source), QStringLiteral("Quarterly report"));
    });
    EXPECT_EQ(outcome, row.outcome);

    const QString folder = sharedDocumentsDirectory(mode);
    // The listing includes hidden entries, as the sweep test shows, so leftover partial folders or
    // temporaries would show up here.
    const QStringList entries = folderEntries(folder);
    if (row.outcome == "ok") {
        // Exactly one entry: the stored copy and nothing beside it.
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(stored.url, QUrl::fromLocalFile(folder + u'/' + entries.first()));
        EXPECT_EQ(stored.identifier(), entries.first());
        // A stored name is an uppercase version-4 UUID, a hyphen, the given title and .pdf. The
        // source's own file name plays no part, as the notes.txt row shows.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{"
                                                      "3}-[0-9A-F]{12}-Quarterly report\\.pdf$"))
                        .match(entries.first())
                        .hasMatch())
            << entries.first().toStdString();
        // The stored copy must match the source byte for byte, including the sparse largest-size
        // file.
        EXPECT_TRUE(digestOf(stored.url.toLocalFile()) == sourceDigest);
    } else {
        // Every refusal, including size and signature refusals found after opening, must leave the
        // folder empty.
        EXPECT_TRUE(entries.isEmpty()) << entries.join(u' ').toStdString();
    }
    if (!sourceDigest.isEmpty()) {
        EXPECT_TRUE(digestOf(source) == sourceDigest) << "the source must stay as it was";
    }
}

// Each of the 13 save rows runs in both storage modes, giving 26 cases.
INSTANTIATE_TEST_SUITE_P(Rows, SaveSharedDocumentTest,
                         ::testing::Combine(::testing::Values(InboxStorageMode::appGroup,
                                                              InboxStorageMode::fallback),
                                            ::testing::ValuesIn(saveRows)),
                         ModeTestName());

// Fixture holding one PDF source at scratch/0.pdf; save() stores it under a title in the
// parameter's mode, and folder() names that mode's SharedDocuments folder.
class SharedDocumentsTest : public ::testing::TestWithParam<InboxStorageMode>
{
protected:
    void SetUp() override
    {
        removeInboxFolders();
        m_scratch = Testing::sandboxDirectory() + QStringLiteral("/sources");
        QDir(m_scratch).removeRecursively();
        QDir().mkpath(m_scratch);
        m_source = m_scratch + QStringLiteral("/0.pdf");
        Testing::writeFile(m_source, pdf);
    }

    SharedDocument save(const QString& name = QStringLiteral("Report.pdf"))
    {
        return saveSharedDocument(GetParam(), QUrl::fromLocalFile(m_source), name);
    }

    QString folder() const { return sharedDocumentsDirectory(GetParam()); }

    QString m_scratch;
    QString m_source;
};

TEST_P(SharedDocumentsTest, LivesInTheInboxFolderOfTheMode)
{
    const QString dataHome = Platform::StandardPaths::dataHome();
    // The two modes differ only in the folder under dataHome. The test also expects that folder to
    // exist as a directory once its path has been asked for.
    const QString expected =
        GetParam() == InboxStorageMode::appGroup
            ? dataHome + QStringLiteral("/group-containers/group.com.orvantel.app/SharedDocuments")
            : dataHome + QStringLiteral("/Brenvo/SharedDocuments");
    EXPECT_EQ(folder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST_P(SharedDocumentsTest, SavingTwiceGivesTwoFilesWithTheCleanedName)
{
    const SharedDocument first = save();
    const SharedDocument second = save();
    // Saving the same source under the same title twice must not overwrite; each save gets its own
    // UUID.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.identifier().endsWith(QStringLiteral("-Report pdf.pdf")));
    // The dot in "Report.pdf" becomes a space and ".pdf" is added, so the identifier is 36 UUID
    // characters plus the 15 of "-Report pdf.pdf", 51 in all.
    EXPECT_EQ(first.identifier().size(), 36 + QStringLiteral("-Report pdf.pdf").size());
    QStringList expected{first.identifier(), second.identifier()};
    // Sorted, because folderEntries is compared with it as a whole list.
    expected.sort();
    EXPECT_EQ(folderEntries(folder()), expected);
}

TEST_P(SharedDocumentsTest, ReadOnlyFolderRefusesTheCopyAndLeavesNothing)
{
    // The owner may list and enter the folder but not create entries in it. With the checks
    // enforced this holds for root too, and the refused save must leave nothing inside.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
    {
        Testing::FilePermissionChecks checks;
        EXPECT_EQ(outcomeOf([&] { save(); }), "EACCES");
    }
    EXPECT_TRUE(folderEntries(folder()).isEmpty());
}

TEST_P(SharedDocumentsTest, FolderThatCannotBeMadeIsThePlatformsError)
{
    const QString inbox = QFileInfo(folder()).path();
    QDir(folder()).removeRecursively();
    // A plain file now stands where SharedDocuments should be, so making the folder fails. The
    // platform's EEXIST comes through instead of an inbox error.
    Testing::writeFile(inbox + QStringLiteral("/SharedDocuments"), "not a folder");
    EXPECT_EQ(outcomeOf([&] { save(); }), "EEXIST");
}

// A copy that fails part-way (here: the disk fills up) leaves neither a partial file nor its
// hidden temporary behind.
class FailingCopy : public Platform::FileOperations
{
public:
    using Platform::FileOperations::copyFile;
    // Writes the first three bytes from readPrefix straight to the target path it was given, then
    // throws ENOSPC. The test thereby sees whether saveSharedDocument removes whatever the copy
    // left at that path.
    void copyFile(const Platform::FileDescriptor& source, const QString& target) const override
    {
        QFile file(target);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(readPrefix(source, 3));
        }
        throw Platform::SystemError(ENOSPC, QStringLiteral("copy"), target);
    }
};

TEST_P(SharedDocumentsTest, FailedCopyLeavesNothingBehind)
{
    const FailingCopy files;
    // The injected FileOperations goes through the overload that takes one. The outcome is the
    // label of the thrown errno.
    EXPECT_EQ(outcomeOf([&] {
                  saveSharedDocument(GetParam(), QUrl::fromLocalFile(m_source), QStringLiteral("x"), files);
              }),
              "ENOSPC");
    EXPECT_TRUE(folderEntries(folder()).isEmpty());
}

// A copy cut short by a run that died leaves a hidden partial folder nobody holds locked; a start
// sweeps those, and leaves a copy under way, stored PDFs and anything else alone.
TEST_P(SharedDocumentsTest, SweepRemovesOnlyPartialCopiesNobodyHolds)
{
    const SharedDocument stored = save();
    // This process holds the lock on .live.partial for the whole test, so the sweep must treat it
    // as a copy under way and keep it and its file.
    const Platform::LockedFolder live(Platform::FileOperations::system().openDirectory(folder()),
                                      QStringLiteral(".live.partial"), 0700);
    Testing::writeFile(live.path() + QStringLiteral("/copy.pdf"), pdf);
    // The child makes a second locked partial folder and kills itself with SIGKILL, so no
    // destructor runs. The folder and its copy stay behind, while whatever the child held ends
    // with its process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const Platform::LockedFolder abandoned(Platform::FileOperations::system().openDirectory(folder()),
                                               QStringLiteral(".abandoned.partial"), 0700);
        Testing::writeFile(abandoned.path() + QStringLiteral("/copy.pdf"), pdf);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A plain file with the .partial suffix: the sweep must leave it, since it is no copy's
    // folder.
    Testing::writeFile(folder() + QStringLiteral("/.notes.partial"), "not a copy's folder");
    ASSERT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/.abandoned.partial/copy.pdf")));

    sweepPartialCopies(GetParam());
    QStringList expected{QStringLiteral(".live.partial"), QStringLiteral(".notes.partial"),
                         stored.identifier()};
    expected.sort();
    // Only .abandoned.partial is gone; the live folder, the plain .partial file and the stored PDF
    // all remain.
    EXPECT_EQ(folderEntries(folder()), expected);
    EXPECT_TRUE(QFileInfo::exists(live.path() + QStringLiteral("/copy.pdf")));
}

struct RemoveRow
{
    const char* name;
    // Given the SharedDocuments folder and a copy stored in it, the URL to remove and the file that
    // must survive the refusal (empty when the removal succeeds).
    std::function<std::pair<QString, QString>(const QString& folder, const QString& stored)> target;
    std::string outcome;
};

// Only a name directly inside SharedDocuments may be removed. Targets are judged after ".." and
// symbolic links resolve, so a detour that leads back in is accepted and one that leads out is
// refused. A file in the inbox folder above, a file in a subfolder and the folder itself are all
// refused with the same outcome.
const RemoveRow removeRows[] = {
    {"storedCopy", [](const QString&, const QString& stored) { return std::pair(stored, QString()); }, "ok"},
    {"alreadyGone",
     [](const QString&, const QString& stored) {
         // The stored copy is deleted first, so removing it reports ENOENT and nothing need
         // survive.
         QFile::remove(stored);
         return std::pair(stored, QString());
     },
     "ENOENT"},
    {"fileInTheInboxFolder",
     [](const QString& folder, const QString&) {
         const QString path = QFileInfo(folder).path() + QStringLiteral("/keep.pdf");
         Testing::writeFile(path, pdf);
         return std::pair(path, path);
     },
     "cocoa 257"},
    {"fileInASubfolder",
     [](const QString& folder, const QString&) {
         QDir(folder).mkdir(QStringLiteral("sub"));
         const QString path = folder + QStringLiteral("/sub/keep.pdf");
         Testing::writeFile(path, pdf);
         return std::pair(path, path);
     },
     "cocoa 257"},
    {"dotDotOutOfTheFolder",
     [](const QString& folder, const QString&) {
         const QString path = QFileInfo(folder).path() + QStringLiteral("/keep.pdf");
         Testing::writeFile(path, pdf);
         return std::pair(folder + QStringLiteral("/../keep.pdf"), path);
     },
     "cocoa 257"},
    {"dotDotBackIntoTheFolder",
     [](const QString& folder, const QString& stored) {
         // "..", the folder's own name and "." lead back to the stored file, so this removal must
         // succeed and delete it.
         return std::pair(folder + QStringLiteral("/../SharedDocuments/./") + QFileInfo(stored).fileName(),
                          QString());
     },
     "ok"},
    {"symbolicLinkOutOfTheFolder",
     [](const QString& folder, const QString&) {
         const QString outside = Testing::sandboxDirectory() + QStringLiteral("/outside");
         QDir().mkpath(outside);
         Testing::writeFile(outside + QStringLiteral("/keep.pdf"), pdf);
         // A link inside the folder points to a directory outside it; removing through the link
         // must leave the outside file alone.
         QFile::link(outside, folder + QStringLiteral("/link"));
         return std::pair(folder + QStringLiteral("/link/keep.pdf"), outside + QStringLiteral("/keep.pdf"));
     },
     "cocoa 257"},
    {"theFolderItself", [](const QString& folder, const QString&) { return std::pair(folder, folder); },
     "cocoa 257"},
};

class RemoveSharedDocumentTest : public ::testing::TestWithParam<std::tuple<InboxStorageMode, RemoveRow>>
{};

TEST_P(RemoveSharedDocumentTest, RemovesOnlyDirectChildrenOfTheFolder)
{
    // Named references, not a structured binding: clang 14 (clang-tidy) cannot capture one in a lambda.
    const InboxStorageMode mode = std::get<0>(GetParam());
    const auto& row = std::get<1>(GetParam());
    removeInboxFolders();
    const QString source = Testing::sandboxDirectory() + QStringLiteral("/0.pdf");
    Testing::writeFile(source, pdf);
    const QString stored =
        saveSharedDocument(mode, QUrl::fromLocalFile(source), QStringLiteral("x")).url.toLocalFile();
    QString target;
    QString survivor;
    std::tie(target, survivor) = row.target(sharedDocumentsDirectory(mode), stored);

    EXPECT_EQ(outcomeOf([&] { removeSharedDocument(mode, QUrl::fromLocalFile(target)); }), row.outcome);
    // On refusal both the named survivor and the stored copy must still exist. On success the
    // stored copy must be gone, which for the dot-dot row shows the resolved path was the stored
    // one.
    if (!survivor.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(survivor));
        EXPECT_TRUE(QFileInfo::exists(stored));
    } else {
        EXPECT_FALSE(QFileInfo::exists(stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoveSharedDocumentTest,
                         ::testing::Combine(::testing::Values(InboxStorageMode::appGroup,
                                                              InboxStorageMode::fallback),
                                            ::testing::ValuesIn(removeRows)),
                         ModeTestName());

// A URL that is not a local file gets the same refusal as a path outside the folder.
TEST(RemoveSharedDocumentTest, RefusesAUrlThatIsNoFile)
{
    EXPECT_EQ(outcomeOf([] {
                  removeSharedDocument(InboxStorageMode::fallback,
                                       QUrl(QStringLiteral("https://example.com/a.pdf")));
              }),
              "cocoa 257");
}

// The fixture tests of SharedDocumentsTest run once per storage mode.
INSTANTIATE_TEST_SUITE_P(Modes, SharedDocumentsTest,
                         ::testing::Values(InboxStorageMode::appGroup, InboxStorageMode::fallback),
                         ModeTestName());

} // namespace
} // namespace BrenvoShare
