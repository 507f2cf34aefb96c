#include "tests/Support/ProgramRun.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Testing::ProgramRun;

struct ProgramRow
{
    const char* name;
    const char* program;
    // What the program says to "--no-such-option x"; none for a program whose arguments are
    // another program's and never wrong (the browser's host).
    const char* usageError;
};

class CommandLineConventions : public testing::TestWithParam<ProgramRow>
{
protected:
    // Runs the program in an empty working folder, which must stay empty.
    ProgramRun run(const QStringList& arguments)
    {
        Testing::ProgramOptions options;
        options.workingDirectory = folder.path();
        ProgramRun result = Testing::runProgram(Testing::builtProgram(program), arguments, options);
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        return result;
    }

    const QString program = QString::fromLatin1(GetParam().program);
    const QTemporaryDir folder;
};

// --help and --version anywhere before "--" are answered whatever else is given, the first of
// them when both are; a usage error is the program's name, the sentence and the hint.
TEST_P(CommandLineConventions, HelpVersionAndUsageErrors)
{
    const QString version = program + u' ' + QStringLiteral(BRENVO_VERSION) + u'\n';
    const std::pair<QStringList, bool> answered[] = {
        {{u"--help"_s}, true},
        {{u"--version"_s}, false},
        {{u"--no-such-option"_s, u"x"_s, u"--help"_s}, true},
        {{u"--help"_s, u"--version"_s}, true},
        {{u"--no-such-option"_s, u"--version"_s, u"--help"_s}, false},
    };
    for (const auto& [arguments, help] : answered) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, 0);
        if (help) {
            EXPECT_TRUE(result.out.startsWith(u"Usage: "_s + program)) << result.out.toStdString();
        } else {
            EXPECT_EQ(result.out, version);
        }
        EXPECT_EQ(result.err, QString());
    }

    if (!GetParam().usageError) {
        return;
    }
    // The panel, which brenvo-share starts in its place, reports under the name the user typed.
    const QString usageError = QString::fromUtf8(GetParam().usageError);
    const QString expected =
        usageError + u"\nTry '"_s + usageError.section(u':', 0, 0) + u" --help' for more information.\n"_s;
    for (const QStringList& arguments : {QStringList{u"--no-such-option"_s, u"x"_s},
                                         QStringList{u"--no-such-option"_s, u"--"_s, u"--help"_s}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun wrong = run(arguments);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.out, QString());
        EXPECT_EQ(wrong.err, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, CommandLineConventions,
    testing::Values(
        ProgramRow{"share", "brenvo-share", "brenvo-share: Unknown option --no-such-option."},
        ProgramRow{"sharePanel", "brenvo-share-panel", "brenvo-share: Unknown option --no-such-option."},
        ProgramRow{"shareClipboard", "brenvo-share-clipboard",
                   "brenvo-share-clipboard: Give --clipboard or --selection."},
        ProgramRow{"sharePurpose", "brenvo-share-purpose",
                   "brenvo-share-purpose: Unknown option --no-such-option."},
        ProgramRow{"shareBrowserHost", "brenvo-share-browser-host", nullptr},
        ProgramRow{"widgets", "brenvo-widgets", "brenvo-widgets: Unknown command \"--no-such-option\"."},
        ProgramRow{"widgetsShow", "brenvo-widgets-show",
                   "brenvo-widgets-show: Unexpected argument \"--no-such-option\"."},
        ProgramRow{"defaults", "brenvo-defaults", "brenvo-defaults: Unknown command \"--no-such-option\"."},
        ProgramRow{"samplePdf", "brenvo-sample-pdf",
                   "brenvo-sample-pdf: The first argument names the PDF to write."}),
    Testing::RowName());

} // namespace
