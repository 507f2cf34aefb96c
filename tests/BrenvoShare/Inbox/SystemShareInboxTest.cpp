/*
 * Checks that SystemShareInbox, used through its ShareInbox base, saves documents, keeps pending
 * items and removes documents in the storage mode it was built with. It must reach the same
 * folders and lists that the free functions of that mode use. The parameterised test runs once per
 * mode, and a second test checks that the default constructor takes processStorageMode().
 */
#include "BrenvoShare/Inbox/SystemShareInbox.h"

#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "Platform/Files/FileOperations.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

class SystemShareInboxTest : public ::testing::TestWithParam<InboxStorageMode>
{};

TEST_P(SystemShareInboxTest, WorksInItsStorageMode)
{
    removeInboxFolders();
    SystemShareInbox inbox(GetParam());
    ShareInbox& shareInbox = inbox;
    EXPECT_EQ(shareInbox.storageMode(), GetParam());

    const QString source = Testing::sandboxDirectory() + QStringLiteral("/0.pdf");
    Testing::writeFile(source, Testing::minimalPdf());
    const SharedDocument document =
        shareInbox.saveSharedDocument(Platform::FileOperations().openForReading(source), QStringLiteral("A"));
    EXPECT_EQ(QFileInfo(document.url.toLocalFile()).path(), sharedDocumentsDirectory(GetParam()));
    shareInbox.appendPendingItem(QStringLiteral("text"));
    EXPECT_EQ(shareInbox.loadPendingItems(), QStringList{QStringLiteral("text")});
    // The free loadPendingItems for the same mode must see the item too, so the inbox writes to
    // the shared list rather than to one of its own.
    EXPECT_EQ(loadPendingItems(GetParam()), QStringList{QStringLiteral("text")});

    shareInbox.removeSharedDocument(document.url);
    EXPECT_FALSE(QFileInfo::exists(document.url.toLocalFile()));
    // Removing the same URL a second time reports ENOENT, as removing a copy already deleted does.
    EXPECT_EQ(outcomeOf([&] { shareInbox.removeSharedDocument(document.url); }), "ENOENT");
}

INSTANTIATE_TEST_SUITE_P(Modes, SystemShareInboxTest,
                         ::testing::Values(InboxStorageMode::appGroup, InboxStorageMode::fallback),
                         ModeTestName());

TEST(SystemShareInboxTest, DefaultsToTheModeOfThisProcess)
{
    EXPECT_EQ(SystemShareInbox().storageMode(), processStorageMode());
}

} // namespace
} // namespace BrenvoShare
