#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Testing::ProgramRun;

// Runs a built program in an empty working folder, which must stay empty.
ProgramRun runIn(const QTemporaryDir& folder, const QString& program, const QStringList& arguments)
{
    Testing::ProgramOptions options;
    options.workingDirectory = folder.path();
    return Testing::runProgram(Testing::builtProgram(program), arguments, options);
}

class CommandLineConventions : public testing::TestWithParam<const char*>
{};

TEST_P(CommandLineConventions, HelpVersionAndUsageErrors)
{
    const QString program = QString::fromLatin1(GetParam());
    const QTemporaryDir folder;

    const ProgramRun help = runIn(folder, program, {u"--help"_s});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(u"Usage:"_s)) << help.out.toStdString();
    EXPECT_EQ(help.err, QString());

    const ProgramRun version = runIn(folder, program, {u"--version"_s});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, program + u' ' + QStringLiteral(BRENVO_VERSION) + u'\n');
    EXPECT_EQ(version.err, QString());

    const ProgramRun wrong = runIn(folder, program, {u"--no-such-option"_s, u"x"_s});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, QString());
    const QStringList lines = wrong.err.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << wrong.err.toStdString(); // two lines and the final newline
    EXPECT_TRUE(lines[0].startsWith(program + u": "_s) || lines[0].startsWith(u"brenvo-widgets "_s))
        << wrong.err.toStdString();
    EXPECT_EQ(lines[1], u"Try '"_s + program + u" --help' for more information."_s);

    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, CommandLineConventions,
                         testing::Values("brenvo-share", "brenvo-widgets", "brenvo-widgets-show",
                                         "brenvo-defaults", "brenvo-sample-pdf"),
                         [](const testing::TestParamInfo<const char*>& row) {
                             std::string name = row.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
