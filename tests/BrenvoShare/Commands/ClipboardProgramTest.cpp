/*
 * Checks that what an X program puts on the clipboard or primary selection becomes the expected
 * draft when brenvo-share --print-draft reads it. Each test gets its own virtual X display. copy
 * puts the row's offers on that display, using xclip for a single type or a test-clipboard-owner
 * process for several. runShare then runs brenvo-share on the same display with Wayland unset. The
 * owner process lives until TearDown kills it, and ClipboardAddTest reuses the fixture to check
 * --add with nothing usable and with no display at all.
 */
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "tests/Support/DraftAssertions.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"
#include "tests/Support/VirtualDisplay.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

using Testing::ProgramRun;

struct Offer
{
    // The X selection target or MIME type the bytes are offered under.
    const char* type;
    QByteArray bytes;
};

struct CopyRow
{
    const char* name;
    bool selection;
    QList<Offer> offers; // none: nothing was copied
    QString composeText;
    std::optional<QString> link;
    QStringList documents;
    // Names of files the draft turned away, in the order the draft lists them.
    QStringList rejectedFiles;
};

QByteArray utf16(const QString& text)
{
    // Gives the raw UTF-16 code units in the machine's byte order, two bytes each, for the
    // text/x-moz-url rows; "ab" becomes four bytes.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class ClipboardProgramTest : public ::testing::TestWithParam<CopyRow>
{
protected:
    ProgramRun runShare(const QStringList& arguments)
    {
        Testing::ProgramOptions options;
        // Without WAYLAND_DISPLAY: a Wayland compositor's clipboard comes before the X display's.
        options.environment = {{QStringLiteral("DISPLAY"), display.name()},
                               {QStringLiteral("WAYLAND_DISPLAY"), std::nullopt},
                               {QStringLiteral("QT_QPA_PLATFORM"), std::nullopt}};
        return Testing::runProgram(Testing::builtProgram(QStringLiteral("brenvo-share")), arguments, options);
    }

    // One type is copied with xclip, as any X program offers it; several at once, as browsers
    // and editors offer them, by a small Qt program that keeps them until the display ends.
    void copy(const CopyRow& row)
    {
        // An empty offer list leaves the selection unowned, which is the nothingCopied case.
        if (row.offers.isEmpty()) {
            return;
        }
        Testing::ProgramOptions options;
        options.environment = {{QStringLiteral("DISPLAY"), display.name()},
                               {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};
        const QString selection = row.selection ? QStringLiteral("primary") : QStringLiteral("clipboard");
        if (row.offers.size() == 1) {
            // The test body writes Paper.pdf, notes.txt and photo.png into the sandbox that
            // /CLIP_SANDBOX is replaced with.
            const Offer& offer = row.offers.constFirst();
            // Entries of a uri-list name the files the test made.
            options.input = QByteArray(offer.bytes)
                                .replace("/CLIP_SANDBOX", QFile::encodeName(Testing::sandboxDirectory()));
            // xclip takes the selection, then serves it from the background once this returns.
            const ProgramRun run =
                Testing::runProgram(QStringLiteral("xclip"),
                                    {QStringLiteral("-selection"), selection, QStringLiteral("-t"),
                                     QString::fromLatin1(offer.type)},
                                    options);
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            return;
        }
        QStringList arguments;
        if (row.selection) {
            arguments.append(QStringLiteral("--selection"));
        }
        for (const Offer& offer : row.offers) {
            // Each offer goes to its own file and is passed as type=path. The file number is the
            // argument count at that moment, so --selection with two offers gives --selection,
            // text/html=.../offer-1 and text/plain=.../offer-2.
            arguments.append(
                QString::fromLatin1(offer.type) + u'=' +
                Testing::writeFile(QStringLiteral("offer-%1").arg(arguments.size()), offer.bytes));
        }
        owner = Testing::startProgram(Testing::builtProgram(QStringLiteral("test-clipboard-owner")),
                                      arguments, options);
        // The share must not run before the owner holds the offers, so this waits up to 30 s for
        // the owner's first output and shows its error output on timeout.
        ASSERT_TRUE(owner->waitForReadyRead(30'000)) << owner->readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        // owner is set only when several types were offered; killing and reaping it ends that copy
        // before the next test.
        if (owner) {
            owner->kill();
            owner->waitForFinished();
        }
    }

    Testing::VirtualDisplay display;
    std::unique_ptr<QProcess> owner;
};

// Each kind of copy ends in the draft any share of the same things gives.
TEST_P(ClipboardProgramTest, TheCopyBecomesTheDraft)
{
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    // The uri-list row names these files: Paper.pdf becomes a document, notes.txt gives the text,
    // and photo.png is rejected.
    Testing::writeFile(QStringLiteral("Paper.pdf"), Testing::minimalPdf());
    Testing::writeFile(QStringLiteral("notes.txt"), "text file words\n");
    Testing::writeFile(QStringLiteral("photo.png"), "\x89PNG\r\n\x1a\n");
    const CopyRow& row = GetParam();
    copy(row);
    const ProgramRun run =
        runShare({QStringLiteral("--print-draft"),
                  row.selection ? QStringLiteral("--selection") : QStringLiteral("--clipboard")});
    ASSERT_EQ(run.status, exitCompleted) << run.err.toStdString();
    const QJsonObject draft = run.json();
    Testing::expectDraft(draft, row.composeText, row.link, row.documents);
    // rejectedFiles is compared as an ordered list.
    EXPECT_EQ(draft[u"rejectedFiles"].toVariant().toStringList(), row.rejectedFiles);
}

// Where several types are offered, the plain text wins. It beats HTML, a Chromium source URL, and,
// in firefoxLink, text/x-moz-url, which then gives no link. Offered alone, text/x-moz-url gives
// both text and link, keeps the URL and drops the title line.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClipboardProgramTest,
    ::testing::Values(
        CopyRow{"plainText",
                false,
                {{"UTF8_STRING", " Krebs cycle: 8 steps \n"}},
                QStringLiteral("Krebs cycle: 8 steps"),
                std::nullopt,
                {},
                {}},
        CopyRow{"primarySelection",
                true,
                {{"UTF8_STRING", "selected words"}},
                QStringLiteral("selected words"),
                std::nullopt,
                {},
                {}},
        CopyRow{"filesAndLinks",
                false,
                {{"text/uri-list", "file:///CLIP_SANDBOX/Paper.pdf\r\nfile:///CLIP_SANDBOX/notes.txt\r\n"
                                   "file:///CLIP_SANDBOX/photo.png\r\nhttps://example.org/x\r\n"}},
                QStringLiteral("text file words"),
                QStringLiteral("https://example.org/x"),
                {QStringLiteral("Paper")},
                {QStringLiteral("photo.png")}},
        CopyRow{"mozUrl",
                false,
                {{"text/x-moz-url", utf16(QStringLiteral("https://example.com/a\nAn article"))}},
                QStringLiteral("https://example.com/a"),
                QStringLiteral("https://example.com/a"),
                {},
                {}},
        CopyRow{"richText",
                false,
                {{"text/rtf", "{\\rtf1 Rich \\b words\\b0}"}},
                QStringLiteral("Rich words"),
                std::nullopt,
                {},
                {}},
        CopyRow{"htmlOnly",
                false,
                {{"text/html", "<p>Some <b>bold</b> text<img src=\"x.png\"></p>"}},
                QStringLiteral("Some bold text"),
                std::nullopt,
                {},
                {}},
        CopyRow{"chromiumCopy",
                false,
                {{"text/plain", "copied words"},
                 {"text/html", "<b>copied</b> words"},
                 {"chromium/x-source-url", "https://example.com/page"}},
                QStringLiteral("copied words"),
                std::nullopt,
                {},
                {}},
        CopyRow{"firefoxLink",
                false,
                {{"text/x-moz-url", utf16(QStringLiteral("https://example.com/b\nB"))},
                 {"text/plain", "https://example.com/b"},
                 {"text/html", "<a href=\"https://example.com/b\">B</a>"}},
                QStringLiteral("https://example.com/b"),
                std::nullopt,
                {},
                {}},
        CopyRow{"selectedHtmlWithText",
                true,
                {{"text/html", "<i>ignored form</i>"}, {"text/plain", "plain form"}},
                QStringLiteral("plain form"),
                std::nullopt,
                {},
                {}},
        CopyRow{"imageAlone", false, {{"image/png", "\x89PNG\r\n\x1a\n"}}, QString(), std::nullopt, {}, {}},
        CopyRow{"nothingCopied", false, {}, QString(), std::nullopt, {}, {}}),
    Testing::RowName());

// Reuses the fixture's display and runShare without a parameter; nothing is copied, so the
// display's clipboard is empty.
class ClipboardAddTest : public ClipboardProgramTest
{};

// Nothing usable is the notice and status 3 for --add, as for any share; without a display
// there is nothing to read from.
TEST_F(ClipboardAddTest, NothingUsableAndNoDisplay)
{
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    const ProgramRun empty = runShare({QStringLiteral("--add"), QStringLiteral("--clipboard")});
    EXPECT_EQ(empty.status, exitNothingToAdd);
    EXPECT_TRUE(empty.err.startsWith(QStringLiteral("No text or PDF was shared.")))
        << empty.err.toStdString();

    Testing::ProgramOptions noDisplay;
    // All three display variables are unset, so brenvo-share finds neither an X display nor a
    // Wayland one.
    noDisplay.environment = {{QStringLiteral("DISPLAY"), std::nullopt},
                             {QStringLiteral("WAYLAND_DISPLAY"), std::nullopt},
                             {QStringLiteral("QT_QPA_PLATFORM"), std::nullopt}};
    const ProgramRun run =
        Testing::runProgram(Testing::builtProgram(QStringLiteral("brenvo-share")),
                            {QStringLiteral("--add"), QStringLiteral("--selection")}, noDisplay);
    EXPECT_EQ(run.status, exitUsage);
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("brenvo-share: There is no display to read the clipboard from.\n")))
        << run.err.toStdString();
}

} // namespace
} // namespace BrenvoShare
