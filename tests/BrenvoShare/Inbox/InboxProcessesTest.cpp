/*
 * Runs the inbox helper as separate processes, in both storage modes, to check locking and failure
 * handling across process boundaries. Eight helpers append at once, and every item must arrive, in
 * each helper's own order. A file-size limit passed to the helper then makes a large append or a
 * large PDF save fail. Either failure must leave the list written before, or the empty documents
 * folder, as it was.
 */
#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace BrenvoShare {
namespace {

QString helper()
{
    return Testing::builtProgram(QStringLiteral("test-share-inbox"));
}

class InboxProcessesTest : public ::testing::TestWithParam<InboxStorageMode>
{
protected:
    void SetUp() override { removeInboxFolders(); }
};

TEST_P(InboxProcessesTest, EightProcessesAppendingAtOnceLoseNothing)
{
    // 8 processes × 100 items each: 800 items are expected in the list at the end.
    constexpr int processCount = 8;
    constexpr int itemsEach = 100;
    std::vector<std::unique_ptr<QProcess>> processes;
    // All helpers are started before any is waited on, so their appends overlap in time.
    for (int index = 0; index < processCount; ++index) {
        processes.push_back(
            Testing::startProgram(helper(), {storageModeNames.name(GetParam()), QStringLiteral("append"),
                                             QStringLiteral("p%1").arg(index), QString::number(itemsEach)}));
    }
    for (auto& process : processes) {
        const Testing::ProgramRun run = Testing::finishProgram(*process, 120'000);
        // Every helper must exit with status 0; its output and error text are shown when one does
        // not.
        EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    }

    const QStringList items = loadPendingItems(GetParam());
    EXPECT_EQ(items.size(), processCount * itemsEach);
    for (int index = 0; index < processCount; ++index) {
        // filter matches substrings, so the trailing dash keeps the prefix apart from the item
        // number. "p3-" picks "p3-0" to "p3-99", and comparing with expected in order shows
        // nothing was lost or reordered within a process.
        const QString prefix = QStringLiteral("p%1-").arg(index);
        QStringList expected;
        for (int item = 0; item < itemsEach; ++item) {
            expected.append(prefix + QString::number(item));
        }
        EXPECT_EQ(items.filter(prefix), expected) << "process " << index;
    }
}

// A file-size limit makes every write beyond it fail as on a full disk.
TEST_P(InboxProcessesTest, FullDiskFailsTheAppendAndKeepsTheList)
{
    // Stored by this process before the helper runs, so the test can see whether a failed append
    // disturbs an existing list.
    appendPendingItem(GetParam(), QStringLiteral("kept"));
    // The one item appended is built on this 102400-character prefix, larger than the 65536-byte
    // limit given to the helper, so writing the new list cannot finish.
    const QString longPrefix(100 * 1024, u'x');
    const Testing::ProgramRun run =
        Testing::runProgram(helper(), {QStringLiteral("--file-size-limit"), QString::number(64 * 1024),
                                       storageModeNames.name(GetParam()), QStringLiteral("append"),
                                       longPrefix, QStringLiteral("1")});
    // Status 1 is the helper's failure exit; its output holds the name of the error it got.
    EXPECT_EQ(run.status, 1);
    // The file write fails with EFBIG; SQLite reports it as an I/O error.
    EXPECT_THAT(run.out.trimmed().toStdString(), ::testing::AnyOf("EFBIG", "EIO"));
    // The list written before the helper ran must still hold exactly its one item.
    EXPECT_EQ(loadPendingItems(GetParam()), QStringList{QStringLiteral("kept")});
}

TEST_P(InboxProcessesTest, FullDiskFailsTheSaveAndLeavesNothing)
{
    const QString source = Testing::sandboxDirectory() + QStringLiteral("/large.pdf");
    // A megabyte of padding makes the PDF far larger than the 64 KiB limit, so copying it into the
    // shared documents folder fails partway.
    Testing::writeFile(source, Testing::minimalPdf(QByteArray(1024 * 1024, 'x')));
    const Testing::ProgramRun run =
        Testing::runProgram(helper(), {QStringLiteral("--file-size-limit"), QString::number(64 * 1024),
                                       storageModeNames.name(GetParam()), QStringLiteral("save"), source,
                                       QStringLiteral("Large")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.trimmed().toStdString(), "EFBIG");
    // Not even a partial copy may be left in the documents folder after the failed save.
    EXPECT_TRUE(folderEntries(sharedDocumentsDirectory(GetParam())).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, InboxProcessesTest,
                         ::testing::Values(InboxStorageMode::appGroup, InboxStorageMode::fallback),
                         ModeTestName());

} // namespace
} // namespace BrenvoShare
