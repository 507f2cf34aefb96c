/*
 * Checks the confinement rules a process adding to the inbox puts on itself, in both storage
 * modes. The first test reads the rules directly. The only writable paths must be the null device
 * and the mode's inbox folder, and no readable entry may be the data home or a folder above it.
 * The second test runs a helper program that confines itself and then tries each step, printing
 * one line per step. The test skips when the kernel offers no such confinement.
 */
#include "BrenvoShare/Inbox/InboxConfinement.h"

#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "Platform/Files/StandardPaths.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

class InboxConfinementTest : public ::testing::TestWithParam<InboxStorageMode>
{
protected:
    // Each case starts with no inbox folder in either mode, so the note the helper appends is the
    // only item loaded afterwards.
    void SetUp() override { removeInboxFolders(); }
};

// The inbox folder is the one place left to change; nothing else of the user's data is readable.
TEST_P(InboxConfinementTest, RulesChangeOnlyTheInbox)
{
    const Platform::ConfinementRules rules = inboxConfinementRules(GetParam());
    EXPECT_EQ(rules.writable, (QStringList{QStringLiteral("/dev/null"), inboxDirectory(GetParam())}));
    const QString dataHome = Platform::StandardPaths::dataHome();
    for (const QString& readable : rules.readable) {
        // An entry equal to the data home, or one whose path plus a slash begins it, would expose
        // the user's other data. For data home "/home/u/.local/share", "/home/u" is flagged but
        // "/home/us" is not.
        EXPECT_FALSE(dataHome == readable || dataHome.startsWith(readable + u'/')) << readable.toStdString();
    }
}

// A whole Add in a confined process: the staged PDF is stored and the text appended, while a
// file beside the inbox can be neither read nor made.
TEST_P(InboxConfinementTest, AConfinedProcessAddsButReachesNothingElse)
{
    const QString pdf = Testing::sandboxDirectory() + QStringLiteral("/confined.pdf");
    Testing::writeFile(pdf, Testing::minimalPdf());
    // The PDF is passed twice: first as the document to store, and last as the file the confined
    // helper then tries to read, which must fail.
    const Testing::ProgramRun helper =
        Testing::runProgram(Testing::builtProgram(QStringLiteral("test-confined-inbox")),
                            {storageModeNames.name(GetParam()), pdf, QStringLiteral("Confined note"), pdf});
    const QStringList lines = helper.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(helper.status, 0) << lines.join(u'\n').toStdString();
    // The helper prints five lines even when confinement is unavailable, so the count is checked
    // before the skip.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    if (lines[0] == u"confinement unavailable") {
        GTEST_SKIP() << "this kernel offers no Landlock";
    }
    EXPECT_EQ(lines[0], QStringLiteral("confinement confined"));
    // mid(6) drops "saved " to leave the stored path, which must exist outside the confined
    // process too.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("saved ")) && QFile::exists(lines[1].mid(6)))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("appended"));
    EXPECT_EQ(lines[3], QStringLiteral("read %1: EACCES").arg(pdf));
    // Making a file directly in the sandbox folder, beside the inbox, must be refused as well.
    EXPECT_EQ(lines[4], QStringLiteral("create beside %1/created: EACCES").arg(Testing::sandboxDirectory()));
    EXPECT_EQ(loadPendingItems(GetParam()), QStringList{QStringLiteral("Confined note")});
}

INSTANTIATE_TEST_SUITE_P(Modes, InboxConfinementTest,
                         ::testing::Values(InboxStorageMode::appGroup, InboxStorageMode::fallback),
                         ModeTestName());

} // namespace
} // namespace BrenvoShare
