/*
 * Tests the list, timeline, render and show commands, mostly by running the built program with
 * XDG_DATA_HOME pointing at a temporary data folder. The RenderProgram fixture writes snapshots
 * into that folder's user-defaults store and runs render against it. It checks PNG pixel sizes,
 * SVG dimensions, the JSON tree and the failures for unwritable files or a missing drawing module.
 * Other tests read the dynamic loader's LD_DEBUG record to see which Qt libraries a command opens.
 * The rest check exit status and message for usage errors and for a missing desktop session.
 */
#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"
#include "Platform/Defaults/UserDefaults.h"
#include "tests/BrenvoWidgets/Commands/InProcessCommandLine.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using Platform::Date;
using namespace Qt::StringLiterals;

using ::Testing::ProgramRun;

// The built program, in a data folder of its own and with `environment` changes.
ProgramRun runProgram(const QStringList& arguments, const QString& dataHome,
                      const QList<std::pair<QString, std::optional<QString>>>& environment = {})
{
    Testing::ProgramOptions options;
    options.environment = environment;
    // XDG_DATA_HOME puts the program's store inside dataHome, so each run sees only what its test
    // stored.
    options.environment.prepend({u"XDG_DATA_HOME"_s, dataHome});
    return Testing::runProgram(Testing::builtProgram(u"brenvo-widgets"_s), arguments, options);
}

// The size of an SVG document: its view box, in user units (one per point), checked against its
// width and height in millimetres.
QSizeF svgSize(const QString& path)
{
    QFile file(path);
    // Any failure gives an empty size, which never equals a size the tests expect.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != u"svg") {
        return {};
    }
    // viewBox reads "min-x min-y width height", so the size is its last two numbers; any other
    // count of parts gives an empty size.
    const QStringList box = reader.attributes().value(QLatin1String("viewBox")).toString().split(u' ');
    const QSizeF size = box.size() == 4 ? QSizeF(box[2].toDouble(), box[3].toDouble()) : QSizeF();
    const auto points = [&](const char* name) {
        const QString millimetres = reader.attributes().value(QLatin1String(name)).toString();
        // Converts millimetres to points as mm / 25.4 * 72, so 364 pt needs about 128.4 mm; a
        // value without "mm" gives -1, which cannot match.
        return millimetres.endsWith(u"mm") ? millimetres.chopped(2).toDouble() / 25.4 * 72 : -1;
    };
    const bool printsAtThatSize =
        std::abs(points("width") - size.width()) < 0.01 && std::abs(points("height") - size.height()) < 0.01;
    return printsAtThatSize ? size : QSizeF();
}

TEST(ListCommand, ListsTheBundleInOrder)
{
    const ProgramRun text = runInProcess({u"list"_s});
    EXPECT_EQ(text.status, 0);
    // The text form puts kind, display name and family on one line and indents the description
    // under it, in bundle order.
    EXPECT_EQ(text.out, u"BrenvoGarden  Review garden  (systemMedium)\n"
                        "    Your last 16 weeks of reviews, growing on your desktop.\n"
                        "BrenvoStreak  Streak & due  (systemSmall)\n"
                        "    Your flame and how many cards are waiting.\n"_s);

    const ProgramRun json = runInProcess({u"list"_s, u"--json"_s});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(
        QJsonDocument::fromJson(json.out.toUtf8()).array(),
        (QJsonArray{
            QJsonObject{{u"kind"_s, u"BrenvoGarden"_s},
                        {u"displayName"_s, u"Review garden"_s},
                        {u"description"_s, u"Your last 16 weeks of reviews, growing on your desktop."_s},
                        {u"families"_s, QJsonArray{u"systemMedium"_s}}},
            QJsonObject{{u"kind"_s, u"BrenvoStreak"_s},
                        {u"displayName"_s, u"Streak & due"_s},
                        {u"description"_s, u"Your flame and how many cards are waiting."_s},
                        {u"families"_s, QJsonArray{u"systemSmall"_s}}},
        }));
}

TEST(WidgetCommands, WrongUsageExitsWithTwoAndSaysWhy)
{
    // Each subcommand names itself in its message, so list and show errors carry different
    // prefixes.
    const std::vector<std::pair<QStringList, QString>> rows = {
        {{u"list"_s, u"--yaml"_s}, u"brenvo-widgets list: Unexpected argument \"--yaml\"."_s},
        {{u"show"_s, u"--fullscreen"_s}, u"brenvo-widgets show: Unexpected argument \"--fullscreen\"."_s},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun result = runInProcess(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, message + u"\nTry 'brenvo-widgets --help' for more information.\n"_s);
    }
}

TEST(WidgetCommands, SummaryIsReadOnlyForFiguresShown)
{
    const Date now = fixedNow;
    // Dated 30 hours before fixedNow, past the 24-hour expiry, so the stale figures must not reach
    // the summary.
    const ProgramRun expired = runInProcess({u"timeline"_s, u"--kind"_s, u"BrenvoStreak"_s, u"--json"_s},
                                            WidgetSnapshot(1, 3, 2, {}, now.addingSeconds(-30 * 3600)));
    // The timeline JSON is an array of widgets, each with its entries; this takes the first entry
    // of the first widget.
    const QJsonObject entry = QJsonDocument::fromJson(expired.out.toUtf8())[0][u"entries"_s][0].toObject();
    EXPECT_EQ(entry[u"state"_s], u"expired"_s);
    EXPECT_TRUE(entry[u"accessibilitySummary"_s].isNull());
}

class RenderProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Stores `snapshot` where the built program reads it.
    void store(const WidgetSnapshot& snapshot) const
    {
        // XDG_DATA_HOME is set only while the store is opened, so this process writes into the
        // same folder the program later reads.
        const Testing::ScopedEnvironment environment{{"XDG_DATA_HOME", path(u"data"_s)}};
        std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::open(appGroupIdentifier);
        ASSERT_TRUE(defaults);
        defaults->set(snapshotDefaultsKey, encodeSnapshot(snapshot).value());
    }

    ProgramRun render(const QStringList& arguments) const
    {
        return runProgram(QStringList{u"render"_s} + arguments, path(u"data"_s));
    }

    // A new folder in the sandbox for each test, removed when the fixture is destroyed.
    QTemporaryDir m_folder{Testing::sandboxDirectory() + u"/render-XXXXXX"_s};
};

TEST_F(RenderProgram, WritesEachWidgetAtItsSizeTimesTheScale)
{
    struct Row
    {
        double scale;
        QSize garden;
        QSize streak;
    };
    // Scale multiplies the point size: the garden is 364 × 170 at 1 and 728 × 340 at 2, and the
    // streak widget is 170 square, then 340 square.
    for (const Row& row : {Row{1, {364, 170}, {170, 170}}, Row{2, {728, 340}, {340, 340}}}) {
        const QString folder = path(u"scale%1"_s.arg(row.scale));
        const ProgramRun result = render({u"--scale"_s, QString::number(row.scale), u"-o"_s, folder});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        // With no --kind both widgets are written, and each path is printed on its own line.
        EXPECT_EQ(result.out, folder + u"/BrenvoGarden.png\n"_s + folder + u"/BrenvoStreak.png\n"_s);
        EXPECT_EQ(QImage(folder + u"/BrenvoGarden.png"_s).size(), row.garden);
        EXPECT_EQ(QImage(folder + u"/BrenvoStreak.png"_s).size(), row.streak);
        // Nothing but the two images is left behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    const ProgramRun svg =
        render({u"--format"_s, u"svg"_s, u"--kind"_s, u"BrenvoGarden"_s, u"-o"_s, path(u"garden.svg"_s)});
    ASSERT_EQ(svg.status, 0) << svg.err.toStdString();
    EXPECT_EQ(svg.out, path(u"garden.svg"_s) + u'\n');
    EXPECT_EQ(svgSize(path(u"garden.svg"_s)), QSizeF(364, 170));
    // SVG output is measured in points, so even at --scale 2 the streak document below stays 170 ×
    // 170.
    ASSERT_EQ(render({u"--format"_s, u"svg"_s, u"--scale"_s, u"2"_s, u"-o"_s, path(u"svg"_s)}).status, 0);
    EXPECT_EQ(svgSize(path(u"svg/BrenvoStreak.svg"_s)), QSizeF(170, 170));
}

TEST_F(RenderProgram, TreeShowsTheStoredFiguresOrTheGallerySample)
{
    // Stored now, so it counts as current: due 4 and streak 9 must show up in the text and the
    // label.
    store(WidgetSnapshot(1, 4, 9, {1, 0, 3}, Date::now()));
    const auto tree = [&](const QStringList& arguments) {
        const ProgramRun result =
            render(arguments + QStringList{u"--format"_s, u"tree"_s, u"--kind"_s, u"BrenvoStreak"_s, u"-o"_s,
                                           path(u"streak.json"_s)});
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        QFile file(path(u"streak.json"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString stored = tree({u"--appearance"_s, u"dark"_s});
    EXPECT_TRUE(stored.contains(u"\"text\": \"4 due\""_s));
    EXPECT_TRUE(stored.contains(u"\"accessibilityLabel\": \"9-day streak. 4 cards due.\""_s));
    EXPECT_TRUE(stored.contains(u"\"color\": \"#323232\""_s)); // the dark window background
    const QJsonObject root = QJsonDocument::fromJson(stored.toUtf8()).object();
    EXPECT_EQ(root[u"link"_s], u"orvantelapp://today"_s);
    EXPECT_EQ(root[u"frame"_s][u"width"_s], 170);

    // --request placeholder ignores the stored figures and draws the gallery sample, whose due
    // count is 12.
    EXPECT_TRUE(tree({u"--request"_s, u"placeholder"_s}).contains(u"\"text\": \"12 due\""_s));
}

TEST_F(RenderProgram, AFileThatCannotBeWrittenFailsWithTheReason)
{
    // The "missing" folder is never created, so writing fails; the run must end with status 1 and
    // a message that names the path.
    const ProgramRun result =
        render({u"--kind"_s, u"BrenvoStreak"_s, u"-o"_s, path(u"missing/streak.png"_s)});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, QString());
    EXPECT_TRUE(
        result.err.startsWith(u"brenvo-widgets render: Could not write "_s + path(u"missing/streak.png"_s)))
        << result.err.toStdString();
}

// Drawing runs in the program's own process: the loader's record shows Qt Core started once, and
// Qt Gui for the drawing module.
TEST_F(RenderProgram, LoadsQtCoreOnce)
{
    // LD_DEBUG=files makes the glibc dynamic loader log each library it opens and initialises into
    // the LD_DEBUG_OUTPUT file, with the process id added to its name.
    const ProgramRun result =
        runProgram({u"render"_s, u"-o"_s, path(u"out"_s)}, path(u"data"_s),
                   {{u"LD_DEBUG"_s, u"files"_s}, {u"LD_DEBUG_OUTPUT"_s, path(u"loader"_s)}});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QStringList written = QDir(m_folder.path()).entryList({u"loader.*"_s}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile file(path(written.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString record = QString::fromUtf8(file.readAll());
    const auto started = [&record](const QString& library) {
        // Counts "calling init" lines that end in the library's file name, so a library started
        // twice would count 2.
        return record.count(QRegularExpression(u"calling init: \\S*/"_s + library + u"\\n"_s));
    };
    EXPECT_EQ(started(u"libQt6Core.so.6"_s), 1);
    EXPECT_EQ(started(u"libQt6Gui.so.6"_s), 1);
}

TEST_F(RenderProgram, WithoutItsDrawingModuleFailsWithTheReason)
{
    // The copy sits in a bin folder of its own, and the module is looked for in libexec beside it,
    // where nothing was placed.
    const QString program = path(u"bin/brenvo-widgets"_s);
    ASSERT_TRUE(QDir().mkpath(path(u"bin"_s)));
    ASSERT_TRUE(QFile::copy(Testing::builtProgram(u"brenvo-widgets"_s), program));
    const ProgramRun result = Testing::runProgram(program, {u"render"_s, u"-o"_s, path(u"out"_s)});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, QString());
    // canonicalPath resolves links in the temporary folder's path, because the message is expected
    // to name the resolved path.
    const QString module =
        QDir(m_folder.path()).canonicalPath() + u"/libexec/brenvo/brenvo-widgets-render.so"_s;
    EXPECT_TRUE(result.err.startsWith(u"brenvo-widgets render: Could not load "_s + module + u": "_s))
        << result.err.toStdString();
}

// The commands that report on the widgets stay as light as a bare Qt Core program: the dynamic
// loader's own record of the libraries it opened holds Qt Core and no Qt Gui.
TEST(WidgetsProgram, ReportingCommandsNeverLoadQtGui)
{
    const QTemporaryDir folder(Testing::sandboxDirectory() + u"/loaded-XXXXXX"_s);
    ASSERT_TRUE(folder.isValid());
    const QList<QStringList> commands = {{u"list"_s},
                                         {u"timeline"_s, u"--json"_s},
                                         {u"snapshot"_s, u"--preview"_s},
                                         {u"status"_s, u"--format"_s, u"waybar"_s}};
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // Each command gets its own log name, so the filter below finds exactly one file per run.
        const QString log = folder.filePath(arguments.first());
        const ProgramRun result = runProgram(arguments, folder.filePath(u"data"_s),
                                             {{u"LD_DEBUG"_s, u"files"_s}, {u"LD_DEBUG_OUTPUT"_s, log}});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        // The loader appends the process id to the file name.
        const QStringList written = QDir(folder.path()).entryList({arguments.first() + u".*"_s}, QDir::Files);
        ASSERT_EQ(written.size(), 1);
        QFile file(folder.filePath(written.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray loaded = file.readAll();
        // Finding Qt Core shows that the log really records the run; Qt Gui must be absent.
        EXPECT_TRUE(loaded.contains("libQt6Core.so"));
        EXPECT_FALSE(loaded.contains("libQt6Gui.so"));
    }
}

// No display named, or one that is not running: a sentence and exit status 2, not an abort.
TEST(ShowProgram, SaysSoWhenThereIsNoDesktopSession)
{
    struct Case
    {
        std::string name;
        std::optional<QString> platform;
        std::optional<QString> display;
        QString err;
    };
    // A random display number between 20000 and 30000, so that no display server is likely to be
    // listening on it.
    const QString unreachable = u":%1"_s.arg(QRandomGenerator::global()->bounded(20000, 30000));
    for (const Case& row :
         {Case{"none named", std::nullopt, std::nullopt,
               u"brenvo-widgets show: There is no desktop session to show the widgets in (neither DISPLAY "
               "nor WAYLAND_DISPLAY is set).\n"_s},
          Case{"not running", u"xcb"_s, unreachable,
               u"brenvo-widgets show: The desktop session's display cannot be reached to show the widgets "
               "in.\n"_s}}) {
        SCOPED_TRACE(row.name);
        // WAYLAND_DISPLAY gets no value in both cases, so the rows differ only in the platform and
        // DISPLAY given.
        const ProgramRun result = runProgram({u"show"_s}, Testing::sandboxDirectory() + u"/data"_s,
                                             {{u"QT_QPA_PLATFORM"_s, row.platform},
                                              {u"DISPLAY"_s, row.display},
                                              {u"WAYLAND_DISPLAY"_s, std::nullopt}});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, row.err);
    }
}

} // namespace
} // namespace BrenvoWidgets
