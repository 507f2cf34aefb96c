/*
 * Checks how the data home is chosen from HOME and XDG_DATA_HOME, how group container paths are
 * built or refused, and the text form of random identifiers. Each ScopedEnvironment sets or unsets
 * its variables for its own scope, so the nested blocks layer their settings over the outer HOME.
 */
#include "Platform/Files/StandardPaths.h"

#include "Platform/Base/Uuid.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

using Testing::ScopedEnvironment;

TEST(StandardPaths, DataHomeFollowsXdgWithTheHomeDefault)
{
    const ScopedEnvironment home{{"HOME", u"/home/ann"_s}};
    {
        // With XDG_DATA_HOME unset, the data home falls back to .local/share under HOME.
        const ScopedEnvironment unset{{"XDG_DATA_HOME", std::nullopt}};
        EXPECT_EQ(StandardPaths::dataHome(), u"/home/ann/.local/share"_s);
    }
    {
        // A relative XDG_DATA_HOME is ignored, giving the same default.
        const ScopedEnvironment relative{{"XDG_DATA_HOME", u"data"_s}};
        EXPECT_EQ(StandardPaths::dataHome(), u"/home/ann/.local/share"_s);
    }
    // An absolute value is used as given, with its trailing slash dropped.
    const ScopedEnvironment set{{"XDG_DATA_HOME", u"/srv/data/"_s}};
    EXPECT_EQ(StandardPaths::dataHome(), u"/srv/data"_s);
}

TEST(StandardPaths, GroupContainerIsAFolderNamedByTheGroupInTheDataHome)
{
    // Under the test environment the data home resolves to the sandbox's data folder.
    const QString dataHome = Testing::sandboxDirectory() + u"/data"_s;

    EXPECT_EQ(StandardPaths::groupContainerPath(u"group.com.example.app"_s),
              dataHome + u"/group-containers/group.com.example.app"_s);
    // Names that are empty, . or .., hold a slash, or hold a NUL give no path at all.
    for (const QString& name : {u""_s, u"."_s, u".."_s, u"a/b"_s, u"/"_s, QString(QChar(u'\0'))}) {
        EXPECT_FALSE(StandardPaths::groupContainerPath(name).has_value()) << name.toStdString();
    }
}

TEST(Uuid, IsRandomUpperCaseVersion4Text)
{
    // Version 4 form: the third group starts with 4 and the fourth with 8, 9, A or B, and
    // lower-case letters fail the match.
    const QRegularExpression form(u"^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"_s);
    const QString first = randomUuidString();
    const QString second = randomUuidString();

    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

} // namespace
