/*
 * Tests Entitlements, which parses an XML property list whose top element is a dictionary and
 * answers value and string-array lookups by key. The helpers build such lists from a dictionary
 * body, or read the program entitlement files from the source data folder. The last test compares
 * the running test binary, which embeds none, with a helper program that prints its app groups.
 */
#include "Platform/Security/Entitlements.h"

#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

const QString appGroups = u"com.apple.security.application-groups"_s;

// Wraps the body in the standard property-list header and a dict element, so plist("") is an empty
// dictionary.
QByteArray plist(const char* dictionaryBody)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
                      "PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>") +
           dictionaryBody + "</dict></plist>";
}

std::optional<Entitlements> programEntitlements(const char* fileName)
{
    QFile file(QStringLiteral(BRENVO_SOURCE_DIR "/data/") + QString::fromLatin1(fileName));
    // A file that cannot be opened gives nullopt, the same as one that fails to parse, so the
    // caller's single ASSERT covers both cases.
    return file.open(QIODevice::ReadOnly) ? Entitlements::fromPropertyList(file.readAll()) : std::nullopt;
}

TEST(Entitlements, ProgramListsHoldTheSandboxTheAppGroupAndForSharingReadOnlyFiles)
{
    const auto share = programEntitlements("brenvo-share.entitlements");
    const auto widgets = programEntitlements("brenvo-widgets.entitlements");
    ASSERT_TRUE(share && widgets);

    for (const Entitlements& entitlements : {*share, *widgets}) {
        EXPECT_EQ(entitlements.value(u"com.apple.security.app-sandbox"_s), QVariant(true));
        // Both lists must name the same single group.
        EXPECT_EQ(entitlements.stringArray(appGroups), QStringList{u"group.com.orvantel.app"_s});
    }
    EXPECT_EQ(share->value(u"com.apple.security.files.user-selected.read-only"_s), QVariant(true));
    // Only the share list may read user-selected files; for the widgets list the key must be
    // absent altogether, not merely false.
    EXPECT_FALSE(widgets->value(u"com.apple.security.files.user-selected.read-only"_s).has_value());
}

TEST(Entitlements, AppGroupsAreAnsweredOnlyAsAnArrayOfStrings)
{
    struct Row
    {
        const char* name;
        const char* body;
        std::optional<QStringList> expected;
    };
    for (const Row& row : {
             Row{"twoGroups",
                 "<key>com.apple.security.application-groups</key><array><string>a</string><string>b</"
                 "string></array>",
                 QStringList{u"a"_s, u"b"_s}},
             Row{"emptyArray", "<key>com.apple.security.application-groups</key><array/>", QStringList{}},
             Row{"notAllStrings",
                 "<key>com.apple.security.application-groups</key><array><string>a</string><integer>1</"
                 "integer></array>",
                 std::nullopt},
             Row{"singleString", "<key>com.apple.security.application-groups</key><string>a</string>",
                 std::nullopt},
             Row{"absent", "<key>com.apple.security.app-sandbox</key><true/>", std::nullopt},
         }) {
        SCOPED_TRACE(row.name);
        const auto entitlements = Entitlements::fromPropertyList(plist(row.body));
        ASSERT_TRUE(entitlements.has_value());
        // stringArray answers nullopt unless the value is an array whose every element is a
        // string; an empty array gives an empty list, not nullopt, and a lone string is refused.
        EXPECT_EQ(entitlements->stringArray(appGroups), row.expected);
    }
}

TEST(Entitlements, OnlyAPropertyListWithADictionaryGivesEntitlements)
{
    // Refused in order: text that is not XML, a plist holding an array, a dict without the plist
    // wrapper, a key with no value, a value of an unknown type, and a value with no key.
    for (const QByteArray& text : {QByteArray("not xml"), QByteArray("<plist><array/></plist>"),
                                   QByteArray("<dict><key>a</key><true/></dict>"), plist("<key>a</key>"),
                                   plist("<key>a</key><colour>red</colour>"), plist("<true/>")}) {
        EXPECT_FALSE(Entitlements::fromPropertyList(text).has_value()) << text.toStdString();
    }
    // An empty dict is still a dictionary, so it parses.
    EXPECT_TRUE(Entitlements::fromPropertyList(plist("")).has_value());
}

TEST(Entitlements, RunningProgramHasOnlyWhatItsBuildEmbedded)
{
    EXPECT_FALSE(Entitlements::ofRunningProgram().has_value()) << "the test program embeds none";

    // The helper is run with no arguments and must exit with status 0 and print its one group
    // followed by a newline.
    const Testing::ProgramRun run = Testing::runProgram(Testing::builtProgram(u"test-entitlements"_s), {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, u"group.com.orvantel.app\n"_s);
}

} // namespace
