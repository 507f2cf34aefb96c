#include "Platform/Files/StandardPaths.h"

#include "Platform/Base/Uuid.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

using Testing::ScopedEnvironment;

TEST(StandardPaths, TemporaryDirectoryPrefersTheRuntimeFolder)
{
    struct Row
    {
        const char* name;
        std::optional<QString> runtime;
        std::optional<QString> tmpdir;
        QString expected;
    };
    for (const Row& row : {Row{"runtime", u"/run/user/7"_s, u"/var/tmp"_s, u"/run/user/7"_s},
                           Row{"tmpdir", std::nullopt, u"/var/tmp/"_s, u"/var/tmp"_s},
                           Row{"emptyRuntime", u""_s, u"/var/tmp"_s, u"/var/tmp"_s},
                           Row{"relativeIgnored", u"run"_s, u"tmp"_s, u"/tmp"_s},
                           Row{"neither", std::nullopt, std::nullopt, u"/tmp"_s}}) {
        SCOPED_TRACE(row.name);
        const ScopedEnvironment environment{{"XDG_RUNTIME_DIR", row.runtime}, {"TMPDIR", row.tmpdir}};
        EXPECT_EQ(StandardPaths::temporaryDirectory(), row.expected);
    }
}

TEST(StandardPaths, DataHomeFollowsXdgWithTheHomeDefault)
{
    const ScopedEnvironment home{{"HOME", u"/home/ann"_s}};
    {
        const ScopedEnvironment unset{{"XDG_DATA_HOME", std::nullopt}};
        EXPECT_EQ(StandardPaths::dataHome(), u"/home/ann/.local/share"_s);
    }
    {
        const ScopedEnvironment relative{{"XDG_DATA_HOME", u"data"_s}};
        EXPECT_EQ(StandardPaths::dataHome(), u"/home/ann/.local/share"_s);
    }
    const ScopedEnvironment set{{"XDG_DATA_HOME", u"/srv/data/"_s}};
    EXPECT_EQ(StandardPaths::dataHome(), u"/srv/data"_s);
}

TEST(StandardPaths, GroupContainerIsAPrivateFolderInTheDataHome)
{
    const QString dataHome = Testing::sandboxDirectory() + u"/data"_s;

    const auto container = StandardPaths::groupContainerDirectory(u"group.com.example.app"_s);

    ASSERT_TRUE(container.has_value());
    EXPECT_EQ(*container, dataHome + u"/group-containers/group.com.example.app"_s);
    struct stat status
    {};
    ASSERT_EQ(::stat(container->toLocal8Bit().constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(StandardPaths::applicationSupportDirectory(), dataHome);
    for (const QString& name : {u""_s, u"."_s, u".."_s, u"a/b"_s, u"/"_s, QString(QChar(u'\0'))}) {
        EXPECT_FALSE(StandardPaths::groupContainerDirectory(name).has_value()) << name.toStdString();
    }
}

// Made private, as XDG asks, even under a umask that would let everyone in.
TEST(StandardPaths, MissingApplicationSupportFolderIsCreated)
{
    const QString folder = Testing::sandboxDirectory() + u"/fresh/share"_s;
    const ScopedEnvironment environment{{"XDG_DATA_HOME", folder}};

    const mode_t umask = ::umask(0);
    const QString made = StandardPaths::applicationSupportDirectory();
    ::umask(umask);
    EXPECT_EQ(made, folder);
    for (const QString& path : {folder, QFileInfo(folder).path()}) {
        struct stat status
        {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0700u) << path.toStdString();
    }
}

TEST(Uuid, IsRandomUpperCaseVersion4Text)
{
    const QRegularExpression form(u"^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"_s);
    const QString first = randomUuidString();
    const QString second = randomUuidString();

    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

} // namespace
