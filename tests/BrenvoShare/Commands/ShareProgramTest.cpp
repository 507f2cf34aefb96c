#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Controller/ShareAction.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Intake/ShareDraft.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localization.h"
#include "tests/Support/PrivateBus.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"
#include "tests/Support/VirtualDisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

namespace BrenvoShare {
namespace {

using Testing::ProgramRun;

// A private data folder, and a session bus with a recorder of the inbox-changed signal, for
// running brenvo-share as the desktop would.
class ShareProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(recorder.isListening());
    }

    ProgramRun run(const QStringList& arguments, const QProcessEnvironment& extra = {},
                   const QByteArray& input = {})
    {
        return runWrapped({}, arguments, extra, input);
    }

    // run, started by the command line `wrapper` (a program and its arguments before this one).
    ProgramRun runWrapped(const QStringList& wrapper, const QStringList& arguments,
                          const QProcessEnvironment& extra = {}, const QByteArray& input = {})
    {
        Testing::ProgramOptions options;
        options.input = input;
        options.environment = {{QStringLiteral("XDG_DATA_HOME"), dataHome.path()},
                               {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()},
                               {QStringLiteral("QT_QPA_PLATFORM"), std::nullopt}};
        for (const QString& name : extra.keys()) {
            options.environment.append({name, extra.value(name)});
        }
        const QStringList command = wrapper + QStringList{Testing::builtProgram(program)} + arguments;
        return Testing::runProgram(command.first(), command.mid(1), options);
    }

    QString groupContainer() const
    {
        return dataHome.path() + QStringLiteral("/group-containers/") + appGroupIdentifier;
    }

    // The inbox folder of the program's storage mode, in the data folder `data`.
    QString inboxFolderIn(const QString& data) const
    {
        return data + u'/' +
               (storageMode == u"app-group" ? QStringLiteral("group-containers/") + appGroupIdentifier
                                            : fallbackFolderName);
    }

    QString inboxFolder() const { return inboxFolderIn(dataHome.path()); }

    QStringList storedDocuments() const
    {
        return QDir(inboxFolder() + u'/' + sharedDocumentsFolderName).entryList(QDir::Files | QDir::Hidden);
    }

    QStringList pendingItems() const
    {
        if (storageMode != u"app-group") {
            QFile file(inboxFolder() + u'/' + pendingListFileName);
            QStringList items;
            if (file.open(QIODevice::ReadOnly)) {
                for (const QJsonValue& item : QJsonDocument::fromJson(file.readAll()).array()) {
                    items.append(item.toString());
                }
            }
            return items;
        }
        const auto defaults =
            Platform::UserDefaults::openDatabase(groupContainer() + QStringLiteral("/defaults.sqlite3"));
        return defaults ? defaults->stringArray(pendingListKey).value_or(QStringList()) : QStringList();
    }

    static QString writePdf(const QString& name)
    {
        return Testing::writeFile(name, Testing::minimalPdf(name.toUtf8()));
    }

    // Exactly one more signal than `before` arrives: the first is waited for up to five
    // seconds, a second one briefly.
    void expectOneSignalAfter(qsizetype before)
    {
        EXPECT_TRUE(recorder.waitFor(before + 1));
        EXPECT_FALSE(recorder.waitFor(before + 2, 100));
    }

    void expectNoSignal() { EXPECT_FALSE(recorder.waitFor(recorder.messages().size() + 1, 300)); }

    // The hidden folders in SharedDocuments in which copies are made before they are published.
    QStringList partialCopies() const
    {
        return QDir(inboxFolder() + u'/' + sharedDocumentsFolderName)
            .entryList({QStringLiteral(".*.partial")}, QDir::Dirs | QDir::Hidden);
    }

    QString program = QStringLiteral("brenvo-share");
    QString storageMode = QStringLiteral("app-group");
    QTemporaryDir dataHome{Testing::sandboxDirectory() + QStringLiteral("/data-XXXXXX")};
    Testing::PrivateBus bus;
    Testing::SignalRecorder recorder{bus.address(), QStringLiteral("/com/orvantel/app/share"),
                                     QStringLiteral("com.orvantel.app.share"),
                                     QStringLiteral("inboxChanged")};
};

// A build of brenvo-share and the storage mode its entitlements give.
struct ShareProgram
{
    const char* name;
    const char* storageMode;
};

class ShareProgramModesTest : public ShareProgramTest, public ::testing::WithParamInterface<ShareProgram>
{
protected:
    void SetUp() override
    {
        ShareProgramTest::SetUp();
        program = QString::fromLatin1(GetParam().name);
        storageMode = QString::fromLatin1(GetParam().storageMode);
    }
};

// Every run stores both PDFs and the text and sends exactly one signal, even though the program
// exits right after sending it.
TEST_P(ShareProgramModesTest, AddStoresEverythingAndSignalsOnceEveryTime)
{
    const QString first = writePdf(QStringLiteral("Cell biology.pdf"));
    const QString second = writePdf(QStringLiteral("Genetics.pdf"));
    constexpr int runs = 20;
    for (int i = 1; i <= runs; ++i) {
        SCOPED_TRACE(i);
        const QString text = QStringLiteral("Import %1").arg(i);
        const qsizetype before = recorder.messages().size();
        const ProgramRun result = run({QStringLiteral("--add"), QStringLiteral("--json"),
                                       QStringLiteral("--text"), text, first, second});
        ASSERT_EQ(result.status, exitCompleted) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        EXPECT_EQ(result.json()[u"status"].toString(), QStringLiteral("completed"));
        EXPECT_EQ(result.json()[u"storageMode"].toString(), storageMode);
        EXPECT_EQ(result.json()[u"pendingItem"].toString(), text);
        EXPECT_TRUE(result.json()[u"message"].isNull());
        const QJsonArray documents = result.json()[u"documents"].toArray();
        ASSERT_EQ(documents.size(), 2);
        EXPECT_TRUE(documents[0].toString().endsWith(QStringLiteral("-Cell biology.pdf")));
        EXPECT_TRUE(documents[1].toString().endsWith(QStringLiteral("-Genetics.pdf")));
        for (const QJsonValue& document : documents) {
            EXPECT_TRUE(QFile::exists(document.toString())) << document.toString().toStdString();
        }
        EXPECT_EQ(storedDocuments().size(), 2 * i);
        EXPECT_EQ(pendingItems().size(), i);
        EXPECT_EQ(pendingItems().value(i - 1), text);
        expectOneSignalAfter(before);
    }
    EXPECT_EQ(partialCopies(), QStringList());
}

// What each sync of a traced run (strace -y) was of, in order: the path of its descriptor, or the
// whole line for a sync of none.
QStringList syncedPaths(const QString& trace)
{
    QFile file(trace);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << trace.toStdString();
    static const QRegularExpression call(QStringLiteral(R"(^\d+ +\w+\(\d+<([^>]*)>)"));
    QStringList paths;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.contains("resumed>")) {
            continue;
        }
        const QRegularExpressionMatch match = call.match(QString::fromUtf8(line));
        paths.append(match.hasMatch() ? match.captured(1) : QString::fromUtf8(line));
    }
    return paths;
}

// A path under `folder` as a test can name it: relative, each UUID written as U.
QString shownPath(const QString& path, const QString& folder)
{
    static const QRegularExpression uuid(QStringLiteral("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));
    return QDir(folder).relativeFilePath(path).replace(uuid, QStringLiteral("U"));
}

// The first Add into a data folder that does not exist yet makes every folder's name durable
// before it stores anything in that folder: it syncs the folder above each one it made. A second
// Add syncs what it stores and the folders it stores in, nothing more.
TEST_P(ShareProgramModesTest, TheFoldersAnAddMakesAreDurableBeforeAnythingIsStoredInThem)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) {
        GTEST_SKIP() << "strace (Debian package strace) is not installed";
    }
    const QString top = dataHome.path() + QStringLiteral("/home");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), top + QStringLiteral("/share"));
    // LeakSanitizer cannot run under ptrace; the other tests check this program for leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
    const QString pdf = writePdf(QStringLiteral("Paper.pdf"));
    const auto tracedAdd = [&](const QString& name) {
        const QString trace = dataHome.path() + u'/' + name + QStringLiteral(".trace");
        const ProgramRun result =
            runWrapped({strace, QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                        QStringLiteral("-o"), trace, QStringLiteral("-e"),
                        QStringLiteral("trace=fsync,fdatasync,sync_file_range,syncfs,sync,msync")},
                       {QStringLiteral("--add"), QStringLiteral("--text"), name, pdf}, environment);
        EXPECT_EQ(result.status, exitCompleted) << result.err.toStdString();
        return syncedPaths(trace);
    };

    const QStringList first = tracedAdd(QStringLiteral("first"));
    QStringList made{QFileInfo(top).canonicalFilePath()};
    for (QDirIterator it(made.first(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        made.append(QFileInfo(it.next()).canonicalFilePath());
    }
    EXPECT_EQ(made.size(), storageMode == u"app-group" ? 5 : 4) << made.join(u' ').toStdString();
    for (const QString& folder : made) {
        const qsizetype above = first.indexOf(QFileInfo(folder).path());
        const auto inside = std::find_if(first.begin(), first.end(), [&](const QString& path) {
            return path == folder || path.startsWith(folder + u'/');
        });
        EXPECT_NE(above, -1) << "the folder above " << folder.toStdString() << " is not synced";
        EXPECT_LT(above, inside - first.begin()) << folder.toStdString() << " is stored in before";
    }

    const QString inbox = QFileInfo(inboxFolderIn(top + QStringLiteral("/share"))).canonicalFilePath();
    QStringList second;
    for (const QString& path : tracedAdd(QStringLiteral("second"))) {
        second.append(shownPath(path, inbox));
    }
    QStringList expected{QStringLiteral("SharedDocuments/.U.partial/U-Paper.pdf"),
                         QStringLiteral("SharedDocuments")};
    if (storageMode == u"app-group") {
        expected += QStringLiteral("defaults.sqlite3-wal");
    } else {
        expected += {QStringLiteral(".share-pending.json.U"), QStringLiteral(".")};
    }
    EXPECT_EQ(second, expected);
}

// Under a umask that lets everyone in, all that an Add makes, from the data folder down, is the
// user's alone: folders 0700 and files 0600, the suite's among them.
TEST_P(ShareProgramModesTest, WhatAnAddMakesIsPrivateWhateverTheUmask)
{
    const QString top = dataHome.path() + QStringLiteral("/home");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), top + QStringLiteral("/share"));
    const ProgramRun result = runWrapped(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral(R"(umask 000 && exec "$0" "$@")")},
        {QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Notes"),
         writePdf(QStringLiteral("Paper.pdf"))},
        environment);
    ASSERT_EQ(result.status, exitCompleted) << result.err.toStdString();

    const QString inbox = inboxFolderIn(top + QStringLiteral("/share"));
    const auto modeOf = [](const QString& path) {
        struct stat status
        {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : mode_t{0};
    };
    EXPECT_EQ(modeOf(top), S_IFDIR | 0700u);
    QStringList files;
    for (QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const mode_t mode = modeOf(path);
        EXPECT_EQ(mode & 07777, S_ISDIR(mode) ? 0700u : 0600u) << path.toStdString();
        if (!S_ISDIR(mode)) {
            files.append(shownPath(path, inbox));
        }
    }
    files.sort();
    const QStringList expected =
        storageMode == u"app-group"
            ? QStringList{QStringLiteral("SharedDocuments/U-Paper.pdf"), QStringLiteral("defaults.sqlite3"),
                          QStringLiteral("defaults.sqlite3-shm"), QStringLiteral("defaults.sqlite3-wal")}
            : QStringList{QStringLiteral("SharedDocuments/U-Paper.pdf"), QStringLiteral("share-pending.json"),
                          QStringLiteral("share-pending.json.lock")};
    EXPECT_EQ(files, expected);
}

// A share whose items yield nothing (an empty manifest, blank content text) is status 3 with the
// notice; a command line that names nothing to share is wrong usage.
TEST_P(ShareProgramModesTest, NothingUsableIsStatusThreeWithTheNotice)
{
    const struct
    {
        QStringList arguments;
        QByteArray input;
    } shares[] = {
        {{QStringLiteral("--add"), QStringLiteral("--json"), QStringLiteral("--items"), QStringLiteral("-")},
         R"({"items": []})"},
        {{QStringLiteral("--add"), QStringLiteral("--json"), QStringLiteral("--content-text"),
          QStringLiteral(" ")},
         {}},
    };
    for (const auto& share : shares) {
        SCOPED_TRACE(share.arguments.join(u' ').toStdString());
        const ProgramRun result = run(share.arguments, {}, share.input);
        EXPECT_EQ(result.status, exitNothingToAdd);
        EXPECT_EQ(result.err, QString::fromUtf16(nothingSharedNotice) + u'\n');
        EXPECT_EQ(result.json()[u"status"].toString(), QStringLiteral("failed"));
        EXPECT_EQ(result.json()[u"message"].toString(), QString::fromUtf16(nothingSharedNotice));
        EXPECT_TRUE(result.json()[u"documents"].toArray().isEmpty());
        EXPECT_TRUE(result.json()[u"pendingItem"].isNull());
    }
    for (const QStringList& nothing : {QStringList{QStringLiteral("--add"), QStringLiteral("--json")},
                                       QStringList{QStringLiteral("--print-draft")}}) {
        const ProgramRun result = run(nothing);
        EXPECT_EQ(result.status, exitUsage);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("brenvo-share: Give something to share")))
            << result.err.toStdString();
    }
    expectNoSignal();
}

// --add needs no display whatever Qt platform is named. Files turned away do not stop the rest:
// --json names them, and standard error gives each one's reason.
TEST_F(ShareProgramTest, AddNeedsNoDisplayAndNamesWhatWasTurnedAway)
{
    const QString folder = Testing::sandboxDirectory() + QStringLiteral("/Slides.pdf");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sheet = Testing::writeFile(QStringLiteral("table.ods"), "PK\x03\x04 not a PDF");
    QProcessEnvironment noDisplay;
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.insert(QStringLiteral("DISPLAY"), QString());
    noDisplay.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());

    const ProgramRun result = run({QStringLiteral("--add"), QStringLiteral("--json"),
                                   QStringLiteral("--text"), QStringLiteral("Notes"), folder, sheet},
                                  noDisplay);
    EXPECT_EQ(result.status, exitCompleted) << result.err.toStdString();
    EXPECT_EQ(result.json()[u"pendingItem"].toString(), QStringLiteral("Notes"));
    QStringList rejected;
    for (const QJsonValue& name : result.json()[u"rejectedFiles"].toArray()) {
        rejected.append(name.toString());
    }
    rejected.sort();
    EXPECT_EQ(rejected, (QStringList{QStringLiteral("Slides"), QStringLiteral("table.ods")}));
    QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Slides: open %1: Is a directory").arg(folder),
                                  QStringLiteral("table.ods: not a PDF")}));
}

// What is left out is said on standard error, one line each, in its own words: a URL that gives
// no web link (and is no file) as given, a missing file of any kind with the system's error.
TEST_F(ShareProgramTest, AddSaysWhatItLeftOutAndWhy)
{
    const QStringList notWebLinks{
        QStringLiteral("htps://example.com"),         QStringLiteral("ftp://example.com/a"),
        QStringLiteral("mailto:someone@example.com"), QStringLiteral("https://exa mple.com"),
        QStringLiteral("https://example.com/%zz"),    QStringLiteral("https:\\\\example.com")};
    const QStringList missing{QStringLiteral("gone.rtf"), QStringLiteral("gone.txt"), QStringLiteral("gone"),
                              QStringLiteral("gone.pdf")};
    QStringList arguments{QStringLiteral("--add"), QStringLiteral("--json"), QStringLiteral("--text"),
                          QStringLiteral("Notes")};
    arguments += notWebLinks;
    for (const QString& name : missing) {
        arguments.append(Testing::sandboxDirectory() + u'/' + name);
    }
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.status, exitCompleted) << result.err.toStdString();
    EXPECT_EQ(result.json()[u"pendingItem"].toString(), QStringLiteral("Notes"));
    EXPECT_EQ(result.json()[u"rejectedFiles"].toArray().size(), missing.size()) << "links are not files";
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& link : notWebLinks) {
        EXPECT_TRUE(lines.contains(link + QStringLiteral(": not a web link"))) << result.err.toStdString();
    }
    for (const QString& name : missing) {
        const QString shown = name == u"gone.pdf" ? QStringLiteral("gone") : name;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& line) {
                                    return line.startsWith(shown + QStringLiteral(": ")) &&
                                           line.endsWith(Testing::sandboxDirectory() + u'/' + name +
                                                         QStringLiteral(": No such file or directory"));
                                }))
            << name.toStdString() << "\n"
            << result.err.toStdString();
    }
    EXPECT_EQ(lines.size(), notWebLinks.size() + missing.size());

    // Alone, a link that is not a web link leaves nothing to add: the notice, after its line.
    const ProgramRun alone = run({QStringLiteral("--add"), QStringLiteral("ftp://example.com/a")});
    EXPECT_EQ(alone.status, exitNothingToAdd);
    EXPECT_EQ(alone.err, QStringLiteral("ftp://example.com/a: not a web link\n") +
                             QString::fromUtf16(nothingSharedNotice) + u'\n');
}

// The cause under a failed Add's sentence names the PDF it concerns.
TEST_F(ShareProgramTest, AFailedAddsCauseNamesThePdf)
{
    const QString path = Testing::writeFile(QStringLiteral("Scanned notes.pdf"), "not a PDF inside");
    const ProgramRun result = run({QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Notes"),
                                   writePdf(QStringLiteral("Fine.pdf")), path});
    EXPECT_EQ(result.status, exitAddFailed);
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << result.err.toStdString();
    EXPECT_EQ(
        lines[1],
        QStringLiteral("Scanned notes: The file couldn’t be opened because it isn’t in the correct format."));
    EXPECT_TRUE(storedDocuments().isEmpty());
}

// A real Add killed (SIGKILL) or terminated (SIGTERM) at each step of its run, then a clean
// start: nothing is left hidden in SharedDocuments, no stored PDF is torn,
// and the text is never stored without its PDF. Terminated, the import is whole or absent;
// SIGKILL cannot wait, so a kill between publishing the PDF and storing the text leaves the PDF.
TEST_P(ShareProgramModesTest, KilledOrTerminatedAddLeavesNothingHalfDone)
{
    const QString pdf = Testing::sandboxDirectory() + QStringLiteral("/Lecture.pdf");
    const QByteArray bytes = Testing::minimalPdf(QByteArray(8 * 1000 * 1000, 'x'));
    Testing::writeFile(pdf, bytes);
    const QString sharedFolder = inboxFolder() + u'/' + sharedDocumentsFolderName;
    const auto visibleDocuments = [&] { return QDir(sharedFolder).entryList(QDir::Files); };
    const auto copiesUnderWay = [&] {
        const QStringList folders = partialCopies();
        return folders.isEmpty() ? QStringList()
                                 : QDir(sharedFolder + u'/' + folders.first()).entryList(QDir::Files);
    };
    struct KillPoint
    {
        const char* name;
        std::function<bool(qsizetype documentsBefore)> reached;
    };
    const KillPoint points[] = {
        {"atStart", [](qsizetype) { return true; }},
        {"copyFolderMade", [&](qsizetype) { return !partialCopies().isEmpty(); }},
        {"copyStarted", [&](qsizetype) { return !copiesUnderWay().isEmpty(); }},
        {"published", [&](qsizetype before) { return visibleDocuments().size() > before; }},
    };

    int endedBySignal = 0;
    for (const int signal : {SIGKILL, SIGTERM}) {
        for (const KillPoint& point : points) {
            const QString text = QStringLiteral("Import %1 %2").arg(signal).arg(QLatin1String(point.name));
            SCOPED_TRACE(text.toStdString());
            const qsizetype documentsBefore = visibleDocuments().size();
            const qsizetype itemsBefore = pendingItems().size();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(Testing::builtProgram(program),
                          {QStringLiteral("--add"), QStringLiteral("--text"), text, pdf});
            ASSERT_TRUE(process.waitForStarted());
            while (!point.reached(documentsBefore) && !process.waitForFinished(0)) {
                QThread::usleep(100);
            }
            // A run that has ended has no process to signal (and kill(0) would signal this one).
            if (process.state() != QProcess::NotRunning) {
                ::kill(pid_t(process.processId()), signal);
            }
            // waitForFinished is false for a run that has already ended, as a quick one may have.
            ASSERT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(30'000));
            endedBySignal += process.exitStatus() == QProcess::CrashExit ? 1 : 0;

            for (const QString& name : visibleDocuments()) {
                QFile stored(sharedFolder + u'/' + name);
                ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
                EXPECT_TRUE(stored.readAll() == bytes) << "torn: " << name.toStdString();
            }
            ASSERT_EQ(
                run({QStringLiteral("--print-draft"), QStringLiteral("--text"), QStringLiteral("Start")})
                    .status,
                exitCompleted);
            EXPECT_EQ(QDir(sharedFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      visibleDocuments());
            const qsizetype documentsAdded = visibleDocuments().size() - documentsBefore;
            const QStringList items = pendingItems();
            const qsizetype itemsAdded = items.size() - itemsBefore;
            ASSERT_LE(documentsAdded, 1);
            ASSERT_LE(itemsAdded, 1);
            if (itemsAdded == 1) {
                EXPECT_EQ(items.last(), text);
            }
            if (signal == SIGTERM) {
                EXPECT_EQ(itemsAdded, documentsAdded);
            } else {
                EXPECT_LE(itemsAdded, documentsAdded);
            }
        }
    }
    // The runs were cut short, not merely finished before the signal came.
    EXPECT_GE(endedBySignal, 4);
}

// SharedDocuments cannot be made (a file is in its place): Add fails, in the user's language.
TEST_P(ShareProgramModesTest, FailedAddIsStatusFourWithItsMessageAndStoresNothing)
{
    for (const QString& inbox : {groupContainer(), dataHome.path() + u'/' + fallbackFolderName}) {
        ASSERT_TRUE(QDir().mkpath(inbox));
        QFile blocker(inbox + u'/' + sharedDocumentsFolderName);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment german;
    german.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));

    const ProgramRun result =
        run({QStringLiteral("--add"), QStringLiteral("--json"), QStringLiteral("--text"),
             QStringLiteral("Notes"), writePdf(QStringLiteral("Paper.pdf"))},
            german);
    EXPECT_EQ(result.status, exitAddFailed);
    const QString message = Platform::localizedString(
        QStringLiteral(
            "The PDF could not be saved. Choose an unlocked PDF smaller than 50 MB and try again."),
        Platform::Locale(QStringLiteral("de_DE")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Das PDF"))) << "the German table is in use";
    // The fixed sentence, then the cause a script's user can act on: the path and the system's error.
    const QStringList lines = result.err.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << result.err.toStdString();
    EXPECT_EQ(lines[0], message);
    EXPECT_TRUE(lines[1].contains(sharedDocumentsFolderName) &&
                lines[1].endsWith(QStringLiteral(": File exists")))
        << lines[1].toStdString();
    EXPECT_EQ(result.json()[u"status"].toString(), QStringLiteral("failed"));
    EXPECT_EQ(result.json()[u"message"].toString(), message);
    EXPECT_TRUE(pendingItems().isEmpty());
    expectNoSignal();
}

// The defaults suite cannot be opened: the Add fails whole with the import's sentence, then the
// inbox's error (code 513's description) and, under it, the cause with the path. A link planted in
// place of the group container is refused like every planted link: nothing lands where it leads.
TEST_F(ShareProgramTest, ASuiteThatCannotBeOpenedFailsTheAddAndSaysWhy)
{
    const QString database = groupContainer() + QStringLiteral("/defaults.sqlite3");
    const QString elsewhere = dataHome.path() + QStringLiteral("/elsewhere");
    struct Row
    {
        const char* name;
        std::function<void()> spoil;
        QString cause;
    };
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> holder(nullptr, sqlite3_close);
    const Row rows[] = {
        {"corrupt", [&] { Testing::writeFile(database, QByteArray(8192, 'x')); },
         QStringLiteral("open ") + database + QStringLiteral(": file is not a database")},
        {"lockedWhileFirstOpened",
         [&] {
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &raw), SQLITE_OK);
             holder.reset(raw);
             ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; CREATE TABLE held(x); BEGIN EXCLUSIVE",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         QStringLiteral("open ") + database + QStringLiteral(": Device or resource busy")},
        {"containerIsALink",
         [&] {
             QDir(groupContainer()).removeRecursively();
             ASSERT_TRUE(QFile::link(elsewhere, groupContainer()));
         },
         QStringLiteral("open folder ") + groupContainer() + QStringLiteral(": Not a directory")},
    };
    const QString expectedMessage = QString::fromUtf16(ShareAction::importNotSavedMessage);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(groupContainer());
        QDir(groupContainer()).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(groupContainer()));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        row.spoil();

        const ProgramRun result =
            run({QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Notes")});
        holder.reset();
        EXPECT_EQ(result.status, exitAddFailed);
        EXPECT_EQ(result.err.toStdString(),
                  (expectedMessage + QStringLiteral("\nYou don’t have permission to save the file.\n") +
                   row.cause + u'\n')
                      .toStdString());
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        expectNoSignal();
    }
    QFile::remove(groupContainer());
}

// A PDF shared with the text goes nowhere either when the group container is a link.
TEST_F(ShareProgramTest, AGroupContainerThatIsALinkTakesNoPdf)
{
    const QString elsewhere = dataHome.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(dataHome.path() + QStringLiteral("/group-containers")));
    ASSERT_TRUE(QFile::link(elsewhere, groupContainer()));

    const ProgramRun result = run({QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Notes"),
                                   writePdf(QStringLiteral("Paper.pdf"))});
    EXPECT_EQ(result.status, exitAddFailed) << result.err.toStdString();
    EXPECT_TRUE(result.err.trimmed().endsWith(QStringLiteral(": Not a directory")))
        << result.err.toStdString();
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    const QString fallbackDocuments =
        dataHome.path() + u'/' + fallbackFolderName + u'/' + sharedDocumentsFolderName;
    EXPECT_EQ(QDir(fallbackDocuments).entryList(QDir::Files), QStringList());
    expectNoSignal();
}

// A data folder that cannot be made (its path is a file) fails an Add with its sentence and
// leaves --print-draft, which stores nothing, working: neither ends in a crash.
TEST_P(ShareProgramModesTest, AnUnusableDataFolderIsAFailedAddNotACrash)
{
    const QString notAFolder = dataHome.path() + QStringLiteral("/file");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), notAFolder);

    const ProgramRun draft = run(
        {QStringLiteral("--print-draft"), QStringLiteral("--text"), QStringLiteral("Notes")}, environment);
    EXPECT_EQ(draft.status, exitCompleted) << draft.err.toStdString();
    EXPECT_EQ(draft.json()[u"composeText"].toString(), QStringLiteral("Notes"));

    const ProgramRun add = run({QStringLiteral("--add"), QStringLiteral("--json"), QStringLiteral("--text"),
                                QStringLiteral("Notes")},
                               environment);
    EXPECT_EQ(add.status, exitAddFailed) << add.err.toStdString();
    EXPECT_EQ(add.json()[u"status"].toString(), QStringLiteral("failed"));
    expectNoSignal();
}

// No display named, or one that cannot be reached: a usage error with a sentence, not a crash.
TEST_F(ShareProgramTest, ThePanelNeedsADisplay)
{
    const QString unreachable = QStringLiteral(":%1").arg(QRandomGenerator::global()->bounded(20000, 30000));
    for (const QString& display : {QString(), unreachable}) {
        SCOPED_TRACE(display.toStdString());
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
        const ProgramRun result = run({QStringLiteral("--text"), QStringLiteral("Hello")}, environment);
        EXPECT_EQ(result.status, exitUsage);
        EXPECT_EQ(result.err,
                  QStringLiteral("brenvo-share: There is no display for the share panel; use --add to "
                                 "add without it.\nTry 'brenvo-share --help' for more information.\n"));
        EXPECT_TRUE(pendingItems().isEmpty());
    }
}

// The pending item is the shared text trimmed at its ends, every character inside kept as it came.
TEST_F(ShareProgramTest, TheStoredTextIsTheSharedTextTrimmed)
{
    const std::pair<const char16_t*, const char16_t*> texts[] = {
        {u"a\u00a0b\u2028c\u2029d\r\ne\rf", u"a\u00a0b\u2028c\u2029d\r\ne\rf"},
        {u"\u00a0\u2028 \r\n\tKrebs\tcycle\u3000\u2029\n", u"Krebs\tcycle"},
        {u"e\u0301t\u00e9 \U0001F33F\u200b\u0085x", u"e\u0301t\u00e9 \U0001F33F\u200b\u0085x"},
    };
    QStringList stored;
    for (const auto& [shared, pending] : texts) {
        const QString expected = QString::fromUtf16(pending);
        SCOPED_TRACE(expected.toStdString());
        const ProgramRun result = run({QStringLiteral("--add"), QStringLiteral("--json"),
                                       QStringLiteral("--text"), QString::fromUtf16(shared)});
        ASSERT_EQ(result.status, exitCompleted) << result.err.toStdString();
        EXPECT_EQ(result.json()[u"pendingItem"].toString(), expected);
        stored.append(expected);
    }
    EXPECT_EQ(pendingItems(), stored);
}

// brenvo-share starts its panel program, whose window opens on the display with the loaded
// share; Escape is Cancel: status 1, nothing stored, no signal, and not one sync from the start
// to the end (counted by strace where it is installed).
TEST_P(ShareProgramModesTest, ThePanelOpensOnADisplayAndEscapeCancels)
{
    const Testing::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess panel;
    panel.setProcessEnvironment(environment);
    const QStringList arguments{Testing::builtProgram(program), QStringLiteral("--text"),
                                QStringLiteral("Hello"), writePdf(QStringLiteral("Shown.pdf"))};
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    const QString trace = dataHome.path() + QStringLiteral("/../cancel.trace");
    if (strace.isEmpty()) {
        panel.start(arguments.first(), arguments.mid(1));
    } else {
        // LeakSanitizer cannot run under ptrace; the other tests check this program for leaks.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":detect_leaks=0"));
        panel.setProcessEnvironment(environment);
        panel.start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                        trace, QStringLiteral("-e"),
                                        QStringLiteral("trace=fsync,fdatasync,sync_file_range,syncfs,sync")} +
                                arguments);
    }
    ASSERT_TRUE(panel.waitForStarted());

    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("^Add to Brenvo$"), QStringLiteral("windowfocus"),
                   QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(xdotool.waitForFinished(60'000)) << "no panel window appeared";
    // xdotool's status is not checked: the panel may be gone before the key's release reaches it.
    ASSERT_TRUE(panel.waitForFinished(30'000)) << xdotool.readAllStandardError().toStdString();
    EXPECT_EQ(panel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(panel.exitCode(), exitCancelled) << panel.readAllStandardError().toStdString();
    if (!strace.isEmpty()) {
        QFile traced(trace);
        ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
        EXPECT_EQ(traced.readAll(), QByteArray()) << "syncs of a cancelled share";
    }
    EXPECT_TRUE(storedDocuments().isEmpty());
    EXPECT_TRUE(pendingItems().isEmpty());
    expectNoSignal();
}

// The windowless modes never load the widget toolkit or Qt Gui, whatever platform is named.
TEST_F(ShareProgramTest, WindowlessModesLoadNoGuiLibrary)
{
    const QTemporaryDir traces;
    const QStringList modes[] = {
        {QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Notes")},
        {QStringLiteral("--print-draft"), writePdf(QStringLiteral("Printed.pdf"))},
    };
    for (const QStringList& arguments : modes) {
        SCOPED_TRACE(arguments.first().toStdString());
        QProcessEnvironment traced;
        traced.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        traced.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        traced.insert(QStringLiteral("LD_DEBUG_OUTPUT"), traces.filePath(QStringLiteral("trace")));
        const ProgramRun result = run(arguments, traced);
        EXPECT_EQ(result.status, exitCompleted) << result.err.toStdString();
        const QStringList files = QDir(traces.path()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile trace(traces.filePath(files.first()));
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
        const QByteArray loaded = trace.readAll();
        EXPECT_TRUE(loaded.contains("libQt6Core.so")) << "the trace lists what was loaded";
        EXPECT_FALSE(loaded.contains("libQt6Gui.so"));
        EXPECT_FALSE(loaded.contains("libQt6Widgets.so"));
        trace.remove();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ShareProgramModesTest,
                         ::testing::Values(ShareProgram{"brenvo-share", "app-group"},
                                           ShareProgram{"brenvo-share-fallback", "fallback"}),
                         [](const auto& program) {
                             return QString::fromLatin1(program.param.storageMode).remove(u'-').toStdString();
                         });

} // namespace
} // namespace BrenvoShare
