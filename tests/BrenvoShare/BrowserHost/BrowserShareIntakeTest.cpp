/*
 * Checks how readBrowserShare turns a stream of length-prefixed JSON messages into extension
 * items, and which draft those items load into. Helpers build the frames: a four-byte length,
 * base64 PDF parts, and a closing share message. readFrom puts the stream in a temporary C file
 * and hands it to the reader. loadDraft feeds the items to a ShareDraftLoader and spins the main
 * loop until the draft arrives. Good rows compare the draft's texts, link and stored PDF bytes;
 * hostile rows expect a BrowserShareError with a given sentence and detail; a last test probes the
 * PDF size limit from both sides.
 */
#include "BrenvoShare/BrowserHost/BrowserShareIntake.h"

#include "BrenvoShare/BrowserHost/BrowserShareError.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "tests/Support/MainLoop.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

QByteArray lengthPrefix(std::uint32_t length)
{
    // The buffer is left uninitialized because memcpy fills all four bytes, in the machine's own
    // byte order; on a little-endian machine a length of 16 becomes the bytes 10 00 00 00.
    QByteArray prefix(sizeof length, Qt::Uninitialized);
    std::memcpy(prefix.data(), &length, sizeof length);
    return prefix;
}

QByteArray framed(const QByteArray& json)
{
    // The JSON's byte count is narrowed to 32 bits, so framed("{}") gives a length of 2 followed
    // by those two bytes.
    return lengthPrefix(std::uint32_t(json.size())) + json;
}

QByteArray pdfPart(const QByteArray& bytes)
{
    // The JSON is spliced together as text, which works only because base64 output holds no quote
    // or backslash that would need escaping.
    return framed(R"({"type":"pdf-part","base64":")" + bytes.toBase64() + R"("})");
}

// A PDF's bytes in two parts, then the share that names it.
QByteArray pdfInParts(const QByteArray& bytes, const QByteArray& name)
{
    // An odd size puts the extra byte in the second part: 37 bytes split into 18 and 19.
    const qsizetype half = bytes.size() / 2;
    // The name goes into the JSON unescaped, so names passed here must hold no quote or backslash;
    // UTF-8 bytes pass through as they are.
    return pdfPart(bytes.left(half)) + pdfPart(bytes.mid(half)) +
           framed(R"({"type":"share","pdfName":")" + name + R"("})");
}

QList<Platform::ExtensionItem> readFrom(const QByteArray& stream)
{
    // The bytes are written and the position rewound before reading; without the rewind the reader
    // would meet end of file at once.
    std::FILE* file = std::tmpfile();
    std::fwrite(stream.constData(), 1, std::size_t(stream.size()), file);
    std::rewind(file);
    // Closer closes the file whenever the function leaves, both after the reader returns and when
    // it throws, as it does for the hostile rows.
    struct Closer
    {
        std::FILE* file;
        ~Closer() { std::fclose(file); }
    } closer{file};
    return readBrowserShare(file);
}

// The draft the items load into, and the bytes of each document the loader holds.
struct LoadedShare
{
    ShareDraft draft;
    QList<QByteArray> documentBytes;
};

LoadedShare loadDraft(const QList<Platform::ExtensionItem>& items)
{
    // The loader answers through a callback, so the draft is caught in an optional that stays
    // empty until delivery.
    std::optional<ShareDraft> delivered;
    const auto loader = ShareDraftLoader::create();
    loader->load(items, [&](const ShareDraft& draft) { delivered = draft; });
    // If the main loop gives up before delivery, the failure is recorded and an empty draft stands
    // in, so the later checks fail instead of crashing.
    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return delivered.has_value(); }));
    LoadedShare loaded{delivered.value_or(ShareDraft{}), {}};
    for (const ShareDraftDocument& document : loaded.draft.documents) {
        // Each document is read back through its local file URL; one that cannot be opened yields
        // empty bytes, which then differ from the expected PDF.
        QFile copy(document.url.toLocalFile());
        loaded.documentBytes.append(copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray());
    }
    return loaded;
}

// What a good stream of messages becomes: the draft the panel opens with.
struct GoodRow
{
    const char* name;
    QByteArray stream;
    QString composeText;
    QString contentText;
    // std::nullopt expects the draft to have no link at all, which is not the same as an empty
    // one.
    std::optional<QString> link;
    QByteArray pdf;      // the PDF the draft holds, when there is one
    const char* pdfName; // its name in the draft
};

// Shared by the good rows and the hostile partsWithoutAPdf row; the rows that expect a document
// compare its stored bytes with exactly these.
const QByteArray smallPdf = Testing::minimalPdf("\xE2\xE3\xCF\xD3");

// The link row keeps %7E as sent, puts the title in contentText and the link in both composeText
// and link. The PDF rows expect the name without its ending, so paper.PDF becomes paper whatever
// the ending's case.
const GoodRow goodRows[] = {
    {"selectionKeepsItsLineBreaks",
     framed(R"({"type":"share","text":"First line\nSecond line\n\nhttps://example.com/a"})"),
     QStringLiteral("First line\nSecond line\n\nhttps://example.com/a"),
     {},
     std::nullopt,
     {},
     nullptr},
    {"linkWithItsTitle",
     framed(R"({"type":"share","link":"https://example.com/a?b=%7E","title":"A page"})"),
     QStringLiteral("https://example.com/a?b=%7E"),
     QStringLiteral("A page"),
     QStringLiteral("https://example.com/a?b=%7E"),
     {},
     nullptr},
    {"pdfInParts", pdfInParts(smallPdf, "paper.PDF"), {}, {}, std::nullopt, smallPdf, "paper"},
    {"pdfNamedInArabic",
     pdfInParts(smallPdf, "\xD9\x88\xD8\xB1\xD9\x82\xD8\xA9.pdf"),
     {},
     {},
     std::nullopt,
     smallPdf,
     "\xD9\x88\xD8\xB1\xD9\x82\xD8\xA9"},
};

class BrowserShareGoodTest : public ::testing::TestWithParam<GoodRow>
{};

TEST_P(BrowserShareGoodTest, OpensTheDraftOfAnyOtherShare)
{
    const GoodRow& row = GetParam();
    const LoadedShare loaded = loadDraft(readFrom(row.stream));
    const ShareDraft& draft = loaded.draft;
    EXPECT_EQ(composeText(draft), row.composeText);
    EXPECT_EQ(draft.contentText, row.contentText);
    EXPECT_EQ(draft.link, row.link);
    EXPECT_TRUE(draft.rejectedFiles.isEmpty()) << draft.rejectedFiles.join(u',').toStdString();
    // An empty pdf means the row expects no document, and pdfName is then not read.
    if (row.pdf.isEmpty()) {
        EXPECT_TRUE(draft.documents.isEmpty());
        return;
    }
    // ASSERT stops the test before documents[0] and documentBytes[0] are indexed; documentBytes
    // has one entry per document, in the same order.
    ASSERT_EQ(draft.documents.size(), 1);
    EXPECT_EQ(draft.documents[0].name, QString::fromUtf8(row.pdfName));
    EXPECT_EQ(loaded.documentBytes[0], row.pdf);
}

INSTANTIATE_TEST_SUITE_P(Rows, BrowserShareGoodTest, ::testing::ValuesIn(goodRows), Testing::RowName());

// What a hostile or broken stream gets: the sentence of the failed answer and, for the developer,
// a detail that names the fault (empty when the sentence says it all).
struct HostileRow
{
    const char* name;
    QByteArray stream;
    const char16_t* sentence;
    const char* detail;
};

constexpr const char16_t* unreadable = BrowserShareError::unreadableMessage;

// Worked cases: cutInsideTheLength gives only two of the four length bytes.
// lengthShorterThanTheMessage says 10, so the reader takes {"type":"s and stops inside a string.
// hundredMegabytes is refused on its stated length, 104857600 being over 16777216.
// endsAfterTheParts has no share message and reads like an empty stream. Links with another
// scheme, no host or a space get only the sentence, as do a PDF whose bytes are HTML and a pdfName
// with no parts.
const HostileRow hostileRows[] = {
    {"nothingAtAll", {}, unreadable, "The browser closed the connection before the share."},
    {"cutInsideTheLength", QByteArray("\x10\x00", 2), unreadable,
     "The message is shorter than its length says."},
    {"cutInsideTheMessage", lengthPrefix(100) + R"({"type":"share")", unreadable,
     "The message is shorter than its length says."},
    {"lengthShorterThanTheMessage", lengthPrefix(10) + R"({"type":"share","text":"x"})", unreadable,
     "The message is not valid JSON: unterminated string at byte 11."},
    {"hundredMegabytes", lengthPrefix(100 * 1024 * 1024) + "{}", unreadable,
     "The message is longer than 16777216 bytes."},
    {"zeroLength", lengthPrefix(0), unreadable, "The message is not valid JSON: illegal value at byte 0."},
    {"badJson", framed("{type: share}"), unreadable,
     "The message is not valid JSON: unterminated object at byte 2."},
    {"notAnObject", framed(R"(["share"])"), unreadable, "The message is not a JSON object."},
    {"unknownType", framed(R"({"type":"file","path":"/etc/passwd"})"), unreadable,
     "The message's \"type\" must be \"pdf-part\" or \"share\"."},
    {"unknownKey", framed(R"({"type":"share","text":"x","path":"/etc/passwd"})"), unreadable,
     "The message has the unknown key \"path\"."},
    {"textNotAString", framed(R"({"type":"share","text":["x"]})"), unreadable, "\"text\" must be a string."},
    {"nothingShared", framed(R"({"type":"share","title":"A page"})"), unreadable,
     "A share needs \"text\", \"link\" or \"pdfName\"."},
    {"javascriptLink", framed(R"j({"type":"share","link":"javascript:alert(1)"})j"),
     BrowserShareError::notWebLinkMessage, ""},
    {"fileLink", framed(R"({"type":"share","link":"file:///etc/passwd"})"),
     BrowserShareError::notWebLinkMessage, ""},
    {"linkWithoutHost", framed(R"({"type":"share","link":"https:"})"), BrowserShareError::notWebLinkMessage,
     ""},
    {"linkWithSpaces", framed(R"({"type":"share","link":"https://example.com/a b"})"),
     BrowserShareError::notWebLinkMessage, ""},
    {"pageAsPdf", pdfInParts("<!DOCTYPE html><title>Sign in</title>", "paper.pdf"),
     BrowserShareError::notPdfMessage, ""},
    {"pdfWithoutParts", framed(R"({"type":"share","pdfName":"paper.pdf"})"), BrowserShareError::notPdfMessage,
     ""},
    {"partsWithoutAPdf", pdfPart(smallPdf) + framed(R"({"type":"share","text":"x"})"), unreadable,
     "PDF parts came without \"pdfName\"."},
    {"badBase64", framed(R"({"type":"pdf-part","base64":"JVBER*0x"})"), unreadable,
     "A PDF part is not valid base64."},
    {"endsAfterTheParts", pdfPart(smallPdf), unreadable,
     "The browser closed the connection before the share."},
};

class BrowserShareHostileTest : public ::testing::TestWithParam<HostileRow>
{};

TEST_P(BrowserShareHostileTest, IsRefusedWithASentence)
{
    const HostileRow& row = GetParam();
    try {
        // If the reader returns at all the row fails; an exception of any other type is not caught
        // here and fails the test through gtest.
        readFrom(row.stream);
        ADD_FAILURE() << "accepted";
    } catch (const BrowserShareError& error) {
        EXPECT_EQ(error.sentence(), QString::fromUtf16(row.sentence));
        EXPECT_EQ(error.detail(), QString::fromUtf8(row.detail));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BrowserShareHostileTest, ::testing::ValuesIn(hostileRows), Testing::RowName());

// The extension sends at most one byte more than the largest PDF Brenvo stores: that PDF opens,
// shown over the limit; anything longer is refused before it is held whole.
TEST(BrowserSharePdfLimitTest, OneByteOverTheLimitOpensAndMoreIsRefused)
{
    QByteArray pdf = Testing::minimalPdf();
    // Padding with 'x' after the minimal PDF keeps its opening bytes and brings the size to
    // exactly largestBrowserPdf.
    pdf.resize(largestBrowserPdf, 'x');
    // Only this slice's size is used: the loop cuts the PDF into 6 MiB parts, the last one
    // shorter. For the 52428801-byte figure the detail below names, that gives eight parts of
    // 6291456 bytes and a ninth of 2097153.
    const QByteArray part = pdf.left(6 * 1024 * 1024);
    QByteArray stream;
    for (qsizetype at = 0; at < pdf.size(); at += part.size()) {
        stream += pdfPart(pdf.mid(at, part.size()));
    }
    const ShareDraft draft =
        loadDraft(readFrom(stream + framed(R"({"type":"share","pdfName":"big.pdf"})"))).draft;
    ASSERT_EQ(draft.documents.size(), 1);
    EXPECT_EQ(draft.documents[0].byteCount, largestBrowserPdf);

    try {
        // One more byte in an extra part takes the total past largestBrowserPdf, so this read must
        // throw.
        readFrom(stream + pdfPart("x") + framed(R"({"type":"share","pdfName":"big.pdf"})"));
        ADD_FAILURE() << "accepted";
    } catch (const BrowserShareError& error) {
        EXPECT_EQ(error.detail(), QStringLiteral("The PDF is longer than 52428801 bytes."));
    }
}

} // namespace
} // namespace BrenvoShare
