#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "tests/Support/DraftAssertions.h"
#include "tests/Support/HeadlessCompositor.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

using Testing::HeadlessCompositor;
using Testing::ProgramRun;

struct WaylandCopyRow
{
    const char* name;
    QStringList copyArguments; // wl-copy's; none: nothing was copied
    QByteArray copied;
    QString composeText;
    std::optional<QString> link;
    QStringList documents;
};

Testing::ProgramOptions onCompositor(const QString& socket)
{
    Testing::ProgramOptions options;
    options.environment = {{QStringLiteral("WAYLAND_DISPLAY"), socket},
                           {QStringLiteral("DISPLAY"), std::nullopt},
                           {QStringLiteral("QT_QPA_PLATFORM"), std::nullopt}};
    return options;
}

ProgramRun shareCopy(const QString& socket, const QString& source)
{
    return Testing::runProgram(Testing::builtProgram(QStringLiteral("brenvo-share")),
                               {QStringLiteral("--print-draft"), source}, onCompositor(socket));
}

class ClipboardOnWaylandTest : public ::testing::TestWithParam<WaylandCopyRow>
{};

// On sway, which has no Xwayland here, each copy made by a Wayland program (wl-copy) is read
// without a window and ends in the draft the same share gives on X.
TEST_P(ClipboardOnWaylandTest, TheCopyBecomesTheDraft)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wl-copy")).isEmpty()) {
        GTEST_SKIP() << "wl-copy is not installed";
    }
    const HeadlessCompositor sway(HeadlessCompositor::Kind::Sway);
    if (sway.socket().isEmpty()) {
        GTEST_SKIP() << sway.why().toStdString();
    }
    const QString paper = Testing::writeFile(QStringLiteral("Paper.pdf"), Testing::minimalPdf());
    const WaylandCopyRow& row = GetParam();
    if (!row.copyArguments.isEmpty()) {
        Testing::ProgramOptions copy = onCompositor(sway.socket());
        copy.input = QByteArray(row.copied).replace("/PAPER", QFile::encodeName(paper));
        // wl-copy serves the copy from the background once this returns, until the compositor ends.
        const ProgramRun copied = Testing::runProgram(QStringLiteral("wl-copy"), row.copyArguments, copy);
        ASSERT_EQ(copied.status, 0) << copied.err.toStdString();
    }
    const bool primary = row.copyArguments.contains(QStringLiteral("--primary"));
    const ProgramRun run =
        shareCopy(sway.socket(), primary ? QStringLiteral("--selection") : QStringLiteral("--clipboard"));
    ASSERT_EQ(run.status, exitCompleted) << run.err.toStdString();
    Testing::expectDraft(run.json(), row.composeText, row.link, row.documents);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClipboardOnWaylandTest,
    ::testing::Values(
        WaylandCopyRow{"plainText",
                       {QStringLiteral("--type"), QStringLiteral("text/plain")},
                       " Krebs cycle: 8 steps \n",
                       QStringLiteral("Krebs cycle: 8 steps"),
                       std::nullopt,
                       {}},
        // More than a pipe holds at once: read until the program that copied has written all.
        WaylandCopyRow{"longText",
                       {QStringLiteral("--type"), QStringLiteral("text/plain")},
                       QByteArray(300'000, 'x'),
                       QString(300'000, u'x'),
                       std::nullopt,
                       {}},
        WaylandCopyRow{"primarySelection",
                       {QStringLiteral("--primary"), QStringLiteral("--type"), QStringLiteral("text/plain")},
                       "selected words",
                       QStringLiteral("selected words"),
                       std::nullopt,
                       {}},
        WaylandCopyRow{"pdfAndLink",
                       {QStringLiteral("--type"), QStringLiteral("text/uri-list")},
                       "file:///PAPER\r\nhttps://example.org/x\r\n",
                       QString(),
                       QStringLiteral("https://example.org/x"),
                       {QStringLiteral("Paper")}},
        // wl-copy offers every text/ type as plain text too, so HTML alone cannot be copied here.
        WaylandCopyRow{"imageAlone",
                       {QStringLiteral("--type"), QStringLiteral("image/png")},
                       "\x89PNG\r\n\x1a\n",
                       QString(),
                       std::nullopt,
                       {}},
        WaylandCopyRow{"nothingCopied", {}, {}, QString(), std::nullopt, {}}),
    Testing::RowName());

// Weston offers no data control, and without Xwayland there is no other way to the clipboard:
// one sentence and the usage status, not an empty clipboard.
TEST(ClipboardOnWaylandWithoutDataControlTest, SaysItCannotRead)
{
    const HeadlessCompositor weston(HeadlessCompositor::Kind::Weston);
    if (weston.socket().isEmpty()) {
        GTEST_SKIP() << weston.why().toStdString();
    }
    const ProgramRun run = shareCopy(weston.socket(), QStringLiteral("--clipboard"));
    EXPECT_EQ(run.status, exitUsage);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("brenvo-share: This Wayland desktop gives the clipboard only to the "
                       "window in front and has no X display (Xwayland) to read it from.\n")))
        << run.err.toStdString();
}

} // namespace
} // namespace BrenvoShare
