/*
 * Runs the render command in this process through runWidgetsCommand, with a fixed clock, an empty
 * store that counts its reads, and a calendar that hands back the date it is given. One test
 * checks that bad options exit 2 and write a reason and the help hint to standard error. The other
 * checks that a run writes one tree file per widget kind into the -o folder and reads the store
 * once, or not at all for a placeholder.
 */
#include "BrenvoWidgets/Render/RenderProgram.h"

#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using namespace Qt::StringLiterals;

// The render command in this process, as brenvo-widgets-render runs it, over an empty store whose
// reads are counted in loads.
Testing::ProgramRun render(const QStringList& arguments, int& loads)
{
    const Date now = Date::fromUnixSeconds(1'714'557'600);
    return Testing::runInThisProcess([&](Platform::TextOutput& out, Platform::TextOutput& err) {
        // The environment holds the two output streams and three dependencies: the counting store,
        // the clock, and a calendar that returns its date unchanged.
        CommandEnvironment environment{out,
                                       err,
                                       {[&loads] {
                                            // Counts through the caller's variable, so each test
                                            // row starts its own count at 0.
                                            ++loads;
                                            return std::optional<WidgetSnapshot>();
                                        },
                                        [now] { return now; },
                                        [](Date date) { return std::optional(date); }}};
        // The command is named render, so its messages begin "brenvo-widgets render:".
        return runWidgetsCommand({u"render"_s, {}, runRender}, arguments, environment);
    });
}

TEST(RenderCommand, WrongUsageExitsWithTwoAndSaysWhy)
{
    // An unknown kind, a scale out of range and an unknown format are all usage errors that exit
    // 2.
    const std::vector<std::pair<QStringList, QString>> rows = {
        {{u"--kind"_s, u"BrenvoFlame"_s},
         u"brenvo-widgets render: There is no widget of kind \"BrenvoFlame\"."_s},
        {{u"--scale"_s, u"0"_s},
         u"brenvo-widgets render: Invalid value \"0\" for --scale: use a number above 0 and at most 8."_s},
        {{u"--format"_s, u"gif"_s},
         u"brenvo-widgets render: Invalid value \"gif\" for --format: use png, svg or tree."_s},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        int loads = 0;
        const Testing::ProgramRun result = render(arguments, loads);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, message + u"\nTry 'brenvo-widgets --help' for more information.\n"_s);
    }
}

TEST(RenderCommand, ReadsTheStoreOncePerRunAndNotForAPlaceholder)
{
    const QTemporaryDir folder(Testing::sandboxDirectory() + u"/render-XXXXXX"_s);
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        QStringList arguments;
        int loads;
    } rows[] = {
        {{u"--format"_s, u"tree"_s}, 1},
        {{u"--format"_s, u"tree"_s, u"--request"_s, u"snapshot"_s}, 1},
        {{u"--format"_s, u"tree"_s, u"--request"_s, u"placeholder"_s}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        int loads = 0;
        // Here -o names a folder. Each file is named by its kind with the tree format's .json
        // extension, and the paths are printed one per line.
        const Testing::ProgramRun result = render(row.arguments + QStringList{u"-o"_s, folder.path()}, loads);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, folder.filePath(u"BrenvoGarden.json"_s) + u'\n' +
                                  folder.filePath(u"BrenvoStreak.json"_s) + u'\n');
        // Timeline and snapshot requests read the store once for the whole run, both widgets
        // included; a placeholder never reads it.
        EXPECT_EQ(loads, row.loads);
    }
}

} // namespace
} // namespace BrenvoWidgets
