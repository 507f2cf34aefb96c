/*
 * Runs many brenvo-share --add processes at once beside a test drainer program, and checks that
 * nothing is lost, doubled or torn. The drainer starts first and runs throughout. Each round
 * starts sixteen writers, all pointed at the same data folder through XDG_DATA_HOME, and waits for
 * every one before the next round begins. A stop file then ends the drainer, and its printed texts
 * and stored PDFs are compared with what was added. The test runs once for each build named in the
 * instantiation.
 */
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace BrenvoShare {
namespace {

// A build of brenvo-share and the drainer's storage mode for it.
struct AddingProgram
{
    const char* name;
    const char* program;
    const char* storageMode;
};

class AddWhileDrainingConcurrency : public ::testing::TestWithParam<AddingProgram>
{};

// Sixteen writers add a text and a PDF each, round after round, while the application drains the
// inbox by the documented protocol (its SQLite connections checkpoint on close and so remove the
// WAL the writers keep): every Add succeeds, every text arrives once and every PDF whole.
TEST_P(AddWhileDrainingConcurrency, EveryAddSucceedsAndIsDrainedWhole)
{
    constexpr int writers = 16;
    constexpr int rounds = 4;
    const QTemporaryDir dataHome(Testing::sandboxDirectory() + QStringLiteral("/data-XXXXXX"));
    const QTemporaryDir drained(Testing::sandboxDirectory() + QStringLiteral("/drained-XXXXXX"));
    // The stop file sits beside the drained folder, not inside it, so it is never counted among
    // the stored PDFs.
    const QString stopFile = drained.path() + QStringLiteral(".stop");
    const QString pdf = Testing::sandboxDirectory() + QStringLiteral("/Shared.pdf");
    // Every writer adds this same file, so each stored PDF must equal these bytes exactly.
    const QByteArray bytes = Testing::minimalPdf(QByteArray(256 * 1024, 'p'));
    Testing::writeFile(pdf, bytes);

    const std::unique_ptr<QProcess> drainer = Testing::startProgram(
        Testing::builtProgram(QStringLiteral("test-inbox-drainer")),
        {QString::fromLatin1(GetParam().storageMode), dataHome.path(), drained.path(), stopFile});
    Testing::ProgramOptions options;
    // The nullopt entries leave DBUS_SESSION_BUS_ADDRESS and QT_QPA_PLATFORM unset for the
    // writers, while XDG_DATA_HOME points them at the drainer's data folder.
    options.environment = {{QStringLiteral("XDG_DATA_HOME"), dataHome.path()},
                           {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), std::nullopt},
                           {QStringLiteral("QT_QPA_PLATFORM"), std::nullopt}};
    QStringList expected;
    // Four rounds of sixteen make 64 adds, each with a text unique to its writer and round.
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> adds;
        for (int writer = 0; writer < writers; ++writer) {
            const QString text = QStringLiteral("writer %1 round %2").arg(writer).arg(round);
            expected.append(text);
            adds.push_back(Testing::startProgram(
                Testing::builtProgram(QString::fromLatin1(GetParam().program)),
                {QStringLiteral("--add"), QStringLiteral("--text"), text, pdf}, options));
        }
        for (auto& add : adds) {
            // Each writer gets up to 120 seconds; a writer that fails to complete shows its error
            // output.
            const Testing::ProgramRun run = Testing::finishProgram(*add, 120'000);
            EXPECT_EQ(run.status, exitCompleted) << run.err.toStdString();
        }
    }
    // Opening for writing creates the empty stop file, and the temporary QFile closes it at the
    // end of the statement.
    QFile(stopFile).open(QIODevice::WriteOnly);
    const Testing::ProgramRun drain = Testing::finishProgram(*drainer, 60'000);
    ASSERT_EQ(drain.status, 0) << drain.err.toStdString();

    // The drainer prints one text per line, and SkipEmptyParts drops the empty piece after the
    // last newline. Both lists are sorted because drain order is not fixed, so equality shows that
    // each text arrived exactly once.
    QStringList texts = drain.out.split(u'\n', Qt::SkipEmptyParts);
    texts.sort();
    expected.sort();
    EXPECT_EQ(texts, expected);
    const QStringList pdfs = QDir(drained.path()).entryList(QDir::Files);
    EXPECT_EQ(pdfs.size(), writers * rounds);
    for (const QString& name : pdfs) {
        QFile stored(drained.path() + u'/' + name);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        // Comparing with == means a failure prints only the file name, not 256 KiB of bytes.
        EXPECT_TRUE(stored.readAll() == bytes) << "torn: " << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, AddWhileDrainingConcurrency,
                         ::testing::Values(AddingProgram{"appGroup", "brenvo-share", "app-group"},
                                           AddingProgram{"fallback", "brenvo-share-fallback", "fallback"}),
                         Testing::RowName());

} // namespace
} // namespace BrenvoShare
