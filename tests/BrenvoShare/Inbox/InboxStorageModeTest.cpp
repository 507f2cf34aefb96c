/*
 * Checks how the storage mode follows from a process's entitlements. A table of property lists is
 * fed to holdsAppGroup, the names the modes are reported by are pinned, and two real processes
 * confirm the mode each gets. This test program has no entitlements and gets fallback; the share
 * helper reports app-group.
 */
#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include "tests/Support/EnumNamesAssertions.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// Wraps the given value as the application-groups entry of an otherwise fixed, sandboxed
// entitlements list, so rows differ only in that value.
QByteArray entitlementsWithGroups(const QByteArray& groupsValue)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>com.apple.security.app-sandbox</key><true/>"
                             "<key>com.apple.security.application-groups</key>") +
           groupsValue + QByteArrayLiteral("</dict></plist>");
}

struct EntitlementRow
{
    const char* name;
    QByteArray propertyList;
    bool holdsAppGroup;
};

class HoldsAppGroupTest : public ::testing::TestWithParam<EntitlementRow>
{};

TEST_P(HoldsAppGroupTest, NeedsTheGroupInAnArrayOfStrings)
{
    const auto entitlements = Platform::Entitlements::fromPropertyList(GetParam().propertyList);
    // Every row must at least parse as a property list, so a false result comes from holdsAppGroup
    // and not from a parse failure.
    ASSERT_TRUE(entitlements.has_value());
    // Only an array made up entirely of strings and holding the exact group name counts. A name
    // differing in case, a bare string, an array with a number in it, or no groups key at all all
    // give false.
    EXPECT_EQ(holdsAppGroup(entitlements), GetParam().holdsAppGroup);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HoldsAppGroupTest,
    ::testing::Values(
        EntitlementRow{"groupAmongOthers",
                       entitlementsWithGroups("<array><string>group.other</string>"
                                              "<string>group.com.orvantel.app</string></array>"),
                       true},
        EntitlementRow{"otherGroupOnly",
                       entitlementsWithGroups("<array><string>group.other</string></array>"), false},
        EntitlementRow{"differentCase",
                       entitlementsWithGroups("<array><string>group.com.Orvantel.app</string></array>"),
                       false},
        EntitlementRow{"stringNotArray", entitlementsWithGroups("<string>group.com.orvantel.app</string>"),
                       false},
        EntitlementRow{"arrayWithANumber",
                       entitlementsWithGroups("<array><string>group.com.orvantel.app</string>"
                                              "<integer>1</integer></array>"),
                       false},
        EntitlementRow{
            "noGroupsEntitlement",
            "<plist version=\"1.0\"><dict><key>com.apple.security.app-sandbox</key><true/></dict></plist>",
            false}),
    Testing::RowName());

// The modes as --json outputs give them.
TEST(InboxStorageModeTest, NamesAreTheReportedModes)
{
    // These names are what the share helper prints for --print-storage-mode and what the process
    // tests pass on helper command lines.
    EXPECT_TRUE(Testing::namesExactly(storageModeNames, {{InboxStorageMode::appGroup, "app-group"},
                                                         {InboxStorageMode::fallback, "fallback"}}));
}

TEST(InboxStorageModeTest, ProcessWithoutEntitlementsStoresInFallbackMode)
{
    // Having no entitlements at all counts as lacking the group.
    EXPECT_FALSE(holdsAppGroup(std::nullopt));
    // This test program has no entitlements embedded.
    EXPECT_FALSE(hasAppGroupEntitlement());
    // Without the group, the process stores in fallback mode.
    EXPECT_EQ(processStorageMode(), InboxStorageMode::fallback);
}

TEST(InboxStorageModeTest, ProgramWithTheShareEntitlementsStoresInAppGroupMode)
{
    // The helper is built with the share entitlements, so it must report app-group; its output
    // ends in one newline.
    const Testing::ProgramRun helper = Testing::runProgram(
        Testing::builtProgram(QStringLiteral("test-share-inbox")), {QStringLiteral("--print-storage-mode")});
    EXPECT_EQ(helper.status, 0);
    EXPECT_EQ(helper.out, QStringLiteral("app-group\n"));
}

} // namespace
} // namespace BrenvoShare
