/*
 * Runs the built brenvo-share with --print-draft and checks the JSON draft it prints. The inputs
 * are paths, links, and an items manifest read from standard input or a file. runShare passes
 * arguments and optional standard input. leftoverFolders lets tests require that no folder is left
 * in $XDG_RUNTIME_DIR or $TMPDIR. Further tests run the program under strace, or beside a program
 * that swaps folders for links, to show that printing makes and syncs nothing. Malformed manifests
 * must end with status 2, empty standard output and a sentence naming what is wrong.
 */
#include "tests/Support/ProgramRun.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrenvoShare {
namespace {

using Testing::ProgramRun;

ProgramRun runShare(const QStringList& arguments, const QByteArray& input = {})
{
    Testing::ProgramOptions options;
    options.input = input;
    return Testing::runProgram(Testing::builtProgram(QStringLiteral("brenvo-share")), arguments, options);
}

// The folders in the temporary folders the program is given, $XDG_RUNTIME_DIR and $TMPDIR.
QStringList leftoverFolders()
{
    QStringList folders;
    // Hidden folders are listed too, so a dot-named working folder left behind would still show.
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        folders +=
            QDir(qEnvironmentVariable(variable)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    return folders;
}

TEST(PrintDraftProgramTest, PrintsTheDraftOfAManifestAndCleansUp)
{
    const QByteArray pdf = Testing::minimalPdf();
    const QString paper = Testing::writeFile(QStringLiteral("Paper.pdf"), pdf);
    // %1 is the PDF's path, %2 its bytes in base64, and %3 an RTF text in base64. The first
    // attachment offers the same PDF as both a file and a file URL, yet yields one document. Gone
    // has a null file and missing.docx names no existing file, so both are rejected. The PNG with
    // empty bytes is neither a document nor a rejected file.
    const QByteArray manifest =
        QStringLiteral(R"({"items": [
        {"contentText": "  ", "attachments": [
            {"representations": [{"type": "com.adobe.pdf", "file": "%1"}, {"type": "public.file-url", "url": "file://%1"}]},
            {"suggestedName": "From bytes", "representations": [{"type": "com.adobe.pdf", "base64": "%2"}]},
            {"suggestedName": "Gone", "representations": [{"type": "com.adobe.pdf", "file": null}]},
            {"representations": [{"type": "public.file-url", "url": "file:///nowhere/missing.docx"}]}]},
        {"contentText": " Shared from a reader ", "attachments": [
            {"representations": [{"type": "public.utf8-plain-text", "text": " Quoted words "}]},
            {"representations": [{"type": "public.rtf", "base64": "%3"}]},
            {"representations": [{"type": "public.url", "url": "https://example.com/article"}]},
            {"representations": [{"type": "public.png", "base64": ""}]}]}]})")
            .arg(paper, QString::fromLatin1(pdf.toBase64()),
                 QString::fromLatin1(QByteArray("{\\rtf1 Rich \\emdash  text}").toBase64()))
            .toUtf8();
    const ProgramRun run =
        runShare({QStringLiteral("--print-draft"), QStringLiteral("--items"), QStringLiteral("-")}, manifest);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject draft = run.json();
    // Texts from attachments are trimmed and joined with a blank line. The RTF control word
    // \emdash eats the one space after it, so its two spaces leave "Rich — text".
    EXPECT_EQ(draft[u"providerText"].toString(), QStringLiteral("Quoted words\n\nRich \u2014 text"));
    // The first item's contentText is only spaces, so the second item's text, trimmed, is the one
    // kept.
    EXPECT_EQ(draft[u"contentText"].toString(), QStringLiteral("Shared from a reader"));
    EXPECT_EQ(draft[u"link"].toString(), QStringLiteral("https://example.com/article"));
    // The link does not enter composeText when there is provider text.
    EXPECT_EQ(draft[u"composeText"].toString(), draft[u"providerText"].toString());
    EXPECT_TRUE(draft[u"loadNotice"].isNull());
    const QJsonArray documents = draft[u"documents"].toArray();
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents[0][u"name"].toString(), QStringLiteral("Paper"));
    EXPECT_EQ(documents[1][u"name"].toString(), QStringLiteral("From bytes"));
    for (const QJsonValue& document : documents) {
        EXPECT_EQ(document[u"byteCount"].toInteger(), pdf.size());
        // Both documents are given as /proc/self/fd/ URLs, which name descriptors of the process
        // rather than paths in a folder.
        EXPECT_TRUE(document[u"url"].toString().startsWith(QStringLiteral("file:///proc/self/fd/")));
    }
    QStringList rejected;
    for (const QJsonValue& name : draft[u"rejectedFiles"].toArray()) {
        rejected.append(name.toString());
    }
    rejected.sort();
    // The names are sorted first because their order is not what is checked. A missing file is
    // named by its file name, and a null file by its suggested name.
    EXPECT_EQ(rejected, (QStringList{QStringLiteral("Gone"), QStringLiteral("missing.docx")}));
    EXPECT_EQ(leftoverFolders(), QStringList());
}

// A PDF given as bytes, with the temporary folder owned by someone else who swaps every folder
// made there for a link to a folder of theirs as fast as it can: nothing of the share is made
// in that folder, and the file the links lead to is neither written nor removed. The suggested
// name is 90 CJK characters, longer than a file name may be; the document keeps it whole.
TEST(PrintDraftProgramTest, BytesOfAPdfNeverPassThroughAFolderOthersOwn)
{
    const QString sandbox = Testing::sandboxDirectory();
    const QString shared = sandbox + QStringLiteral("/foreign-tmp");
    const QString victim = sandbox + QStringLiteral("/victim");
    QDir().mkpath(shared);
    QDir().mkpath(victim);
    // Changing the owner needs privileges the test must have; without them the test stops here.
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 65534, 65534), 0);
    // 01777 is world-writable with the sticky bit, the mode of a shared temporary folder.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    // U+66F8 takes three bytes in UTF-8, so the name is 270 bytes, past the usual 255-byte limit
    // on a file name.
    const QString longName = QString(90, QChar(0x66F8));
    const QByteArray precious = "another user's file";
    // The first attachment is named Victim to match this file, so writing through a swapped link
    // under that name would change these bytes, which the end of the test checks.
    const QString victimFile = Testing::writeFile(victim + QStringLiteral("/Victim.pdf"), precious);
    const QByteArray pdf = Testing::minimalPdf();
    const QByteArray manifest = QStringLiteral(R"({"items": [{"attachments": [
            {"suggestedName": "Victim", "representations": [{"type": "com.adobe.pdf", "base64": "%1"}]},
            {"suggestedName": "%2", "representations": [{"type": "com.adobe.pdf", "base64": "%1"}]}]}]})")
                                    .arg(QString::fromLatin1(pdf.toBase64()), longName)
                                    .toUtf8();
    const auto racer =
        Testing::startProgram(Testing::builtProgram(QStringLiteral("test-link-racer")), {shared, victim});
    ASSERT_TRUE(racer->waitForStarted());
    Testing::ProgramOptions options;
    options.input = manifest;
    // TMPDIR points at the raced folder and XDG_RUNTIME_DIR is unset, so the shared folder is the
    // only temporary folder the program is given.
    options.environment = {{QStringLiteral("TMPDIR"), shared},
                           {QStringLiteral("XDG_RUNTIME_DIR"), std::nullopt}};
    // Twenty runs give the racer many chances to catch a folder while it is being made.
    const int trials = 20;
    for (int trial = 0; trial < trials; ++trial) {
        const ProgramRun run = Testing::runProgram(
            Testing::builtProgram(QStringLiteral("brenvo-share")),
            {QStringLiteral("--print-draft"), QStringLiteral("--items"), QStringLiteral("-")}, options);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonArray documents = run.json()[u"documents"].toArray();
        ASSERT_EQ(documents.size(), 2) << run.out.toStdString();
        EXPECT_EQ(documents[0][u"name"].toString(), QStringLiteral("Victim"));
        EXPECT_EQ(documents[1][u"name"].toString(), longName);
        EXPECT_EQ(documents[1][u"byteCount"].toInteger(), pdf.size());
    }
    racer->kill();
    racer->waitForFinished();
    QFile file(victimFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), precious);
    // Afterwards the racer's .swaps file is the only entry, so the program left nothing in the
    // shared folder.
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".swaps")});
    EXPECT_EQ(QFileInfo(shared + QStringLiteral("/.swaps")).size(), 0) << "the racer found a folder to swap";
}

// Loading only reads: printing a draft of PDFs, one of them too large to store, syncs nothing and
// makes nothing, neither in the inbox (not even its folders) nor in the temporary folder, and the
// large one is shown with its true size.
TEST(PrintDraftProgramTest, PrintingADraftSyncsAndMakesNothing)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) {
        GTEST_SKIP() << "strace (Debian package strace) is not installed";
    }
    const QByteArray pdf = Testing::minimalPdf();
    const QString huge = Testing::writeFile(QStringLiteral("Huge.pdf"), pdf);
    // 2 << 30 is 2147483648, so the file is 2147483649 bytes, one past 2 GiB.
    const qint64 hugeSize = (qint64(2) << 30) + 1;
    ASSERT_TRUE(QFile::resize(huge, hugeSize));
    const QString trace = Testing::sandboxDirectory() + QStringLiteral("/print-draft.trace");
    const QString inbox = Testing::sandboxDirectory() + QStringLiteral("/data");
    // Removed first, so that its absence afterwards shows the program made no inbox folder.
    QDir(inbox).removeRecursively();
    // LeakSanitizer cannot run under ptrace; the other tests check this program for leaks.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    // strace follows the program and its children (-f) and writes only the listed sync calls to
    // the trace file; -qq keeps strace's own notices out.
    const ProgramRun run = Testing::runProgram(
        strace,
        {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), trace, QStringLiteral("-e"),
         QStringLiteral("trace=fsync,fdatasync,sync_file_range,syncfs,sync,msync"),
         Testing::builtProgram(QStringLiteral("brenvo-share")), QStringLiteral("--print-draft"),
         Testing::writeFile(QStringLiteral("Small.pdf"), pdf), huge, QStringLiteral("--text"),
         QStringLiteral("with two papers")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray documents = run.json()[u"documents"].toArray();
    ASSERT_EQ(documents.size(), 2);
    // Huge.pdf is the second path given, so it is the second document.
    EXPECT_EQ(documents[1][u"byteCount"].toInteger(), hugeSize);
    QFile traced(trace);
    ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
    // Any traced sync call would have left a line here.
    EXPECT_EQ(traced.readAll(), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(inbox)) << "a data folder was made";
    EXPECT_EQ(leftoverFolders(), QStringList());
}

TEST(PrintDraftProgramTest, NothingUsableGivesTheNotice)
{
    const ProgramRun rejected = runShare({QStringLiteral("--print-draft"),
                                          Testing::writeFile(QStringLiteral("book.epub"), "PK\x03\x04"),
                                          Testing::sandboxDirectory() + QStringLiteral("/no such file.pdf")});
    // With --print-draft, a share of rejected files alone still ends with status 0; the refusal is
    // carried in the notice.
    ASSERT_EQ(rejected.status, 0) << rejected.err.toStdString();
    const QJsonObject draft = rejected.json();
    EXPECT_EQ(draft[u"rejectedFiles"].toArray().size(), 2);
    EXPECT_EQ(draft[u"loadNotice"].toString(),
              QStringLiteral("Brenvo can import PDFs. Choose a PDF, text or a link."));

    // The only argument is a mailto link, and the notice expected is that of an empty share.
    const ProgramRun empty =
        runShare({QStringLiteral("--print-draft"), QStringLiteral("mailto:someone@example.com")});
    EXPECT_TRUE(
        empty.json()[u"loadNotice"].toString().startsWith(QStringLiteral("No text or PDF was shared.")));

    // With LC_ALL set to French, the same notice must come out in French.
    const Testing::ScopedEnvironment french({{"LC_ALL", QStringLiteral("fr_FR.UTF-8")}});
    const ProgramRun inFrench =
        runShare({QStringLiteral("--print-draft"), QStringLiteral("mailto:someone@example.com")});
    EXPECT_TRUE(inFrench.json()[u"loadNotice"].toString().startsWith(QStringLiteral("Aucun texte ni PDF")))
        << inFrench.out.toStdString();
}

// What a file manager passes: paths. Text and RTF documents arrive as their text; a text file
// that is not UTF-8, or an RTF file that is missing or not RTF, is turned away by name, as any
// non-PDF file is.
TEST(PrintDraftProgramTest, TextAndRtfFilesArriveAsTheirText)
{
    // The --rtf option names gone.rtf, which does not exist, so it is rejected by name like
    // missing.rtf.
    const ProgramRun run =
        runShare({QStringLiteral("--print-draft"),
                  Testing::writeFile(QStringLiteral("notes.txt"), " Krebs cycle: 8 steps \n"),
                  Testing::writeFile(QStringLiteral("summary.rtf"), "{\\rtf1 Calvin \\emdash  cycle}"),
                  Testing::writeFile(QStringLiteral("latin1.txt"), "caf\xe9"),
                  Testing::writeFile(QStringLiteral("plain.rtf"), "not rich text"),
                  Testing::sandboxDirectory() + QStringLiteral("/missing.rtf"), QStringLiteral("--rtf"),
                  QStringLiteral("gone.rtf")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject draft = run.json();
    // Only notes.txt and summary.rtf give text, each trimmed, in the order they were given.
    EXPECT_EQ(draft[u"providerText"].toString(),
              QStringLiteral("Krebs cycle: 8 steps\n\nCalvin \u2014 cycle"));
    QStringList rejected;
    for (const QJsonValue& name : draft[u"rejectedFiles"].toArray()) {
        rejected.append(name.toString());
    }
    rejected.sort();
    // latin1.txt ends in a byte that is not valid UTF-8 on its own, and plain.rtf does not start
    // as RTF, so both are rejected along with the two missing files.
    EXPECT_EQ(rejected, (QStringList{QStringLiteral("gone.rtf"), QStringLiteral("latin1.txt"),
                                     QStringLiteral("missing.rtf"), QStringLiteral("plain.rtf")}));
    EXPECT_EQ(leftoverFolders(), QStringList());
}

struct ManifestRow
{
    const char* name;
    QByteArray manifest;
    // The start of the error sentence after "brenvo-share: "; the rest, such as the JSON parser's
    // own words, is not checked.
    const char* message;
};

class PrintDraftManifestErrorTest : public ::testing::TestWithParam<ManifestRow>
{};

TEST_P(PrintDraftManifestErrorTest, IsAUsageError)
{
    const QString path = Testing::writeFile(QStringLiteral("manifest.json"), GetParam().manifest);
    const ProgramRun run = runShare({QStringLiteral("--print-draft"), QStringLiteral("--items"), path});
    // Status 2 is the usage error, and nothing may reach standard output.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("brenvo-share: ") + QString::fromUtf8(GetParam().message)))
        << run.err.toStdString();
}

// The messages locate the offending value by index path, as in
// items[0].attachments[0].representations[0]; twoPayloads has both text and url where exactly one
// is allowed.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintDraftManifestErrorTest,
    ::testing::Values(
        ManifestRow{"notJson", "{\"items\": [", "The items manifest is not valid JSON: "},
        ManifestRow{"topLevelArray", "[]",
                    "The items manifest is not of the expected form: the top level must be an object."},
        ManifestRow{
            "itemsMissing", "{}",
            "The items manifest is not of the expected form: the top level needs \"items\" to be an array."},
        ManifestRow{"itemNotObject", "{\"items\": [1]}",
                    "The items manifest is not of the expected form: items[0] must be an object."},
        ManifestRow{
            "unknownKey", "{\"items\": [{\"attachment\": []}]}",
            "The items manifest is not of the expected form: items[0] has the unknown key \"attachment\"."},
        ManifestRow{
            "contentTextNumber", "{\"items\": [{\"contentText\": 5}]}",
            "The items manifest is not of the expected form: items[0] needs \"contentText\" to be a string "
            "or null."},
        ManifestRow{
            "typeMissing", "{\"items\": [{\"attachments\": [{\"representations\": [{\"text\": \"x\"}]}]}]}",
            "The items manifest is not of the expected form: items[0].attachments[0].representations[0] "
            "needs \"type\" to be a string."},
        ManifestRow{
            "twoPayloads",
            "{\"items\": [{\"attachments\": [{\"representations\": [{\"type\": \"public.url\", \"text\": "
            "\"x\", "
            "\"url\": \"https://x\"}]}]}]}",
            "The items manifest is not of the expected form: items[0].attachments[0].representations[0] "
            "needs exactly one of \"file\", \"url\", \"text\" or \"base64\"."},
        ManifestRow{
            "badBase64",
            "{\"items\": [{\"attachments\": [{\"representations\": [{\"type\": \"public.rtf\", \"base64\": "
            "\"@@\"}]}]}]}",
            "The items manifest is not of the expected form: items[0].attachments[0].representations[0] "
            "needs \"base64\" to be valid base64."},
        ManifestRow{"unreadableFile", "", "The items manifest "}),
    Testing::RowName());

TEST(PrintDraftProgramTest, LinksArriveAsTyped)
{
    // Neither the upper-case scheme and host, the %7E escape, nor the non-ASCII letters in host
    // and path may be rewritten; the draft keeps each link as typed.
    for (const QString& link : {QStringLiteral("HTTPS://Example.COM/Path/%7Euser"),
                                QString::fromUtf16(u"https://b\u00FCcher.example/\u00C4pfel")}) {
        const ProgramRun run = runShare({QStringLiteral("--print-draft"), link});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject draft = run.json();
        EXPECT_EQ(draft[u"link"].toString(), link);
        EXPECT_EQ(draft[u"composeText"].toString(), link);
    }
}

TEST(PrintDraftProgramTest, MissingManifestFileIsAUsageError)
{
    const ProgramRun run = runShare({QStringLiteral("--print-draft"), QStringLiteral("--items"),
                                     Testing::sandboxDirectory() + QStringLiteral("/absent.json")});
    // A manifest path that does not exist is also a usage error, told apart by the words "cannot
    // be read".
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot be read"))) << run.err.toStdString();
}

} // namespace
} // namespace BrenvoShare
