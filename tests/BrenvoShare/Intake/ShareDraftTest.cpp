/*
 * Checks the pure helpers behind a share draft. composeText picks the one text to offer from the
 * draft's provider text, content text, link and documents. loadNotice picks the message shown when
 * nothing usable arrived. isBookStoreLink recognises the two book-store hosts, and draft equality
 * takes every field into account. The compose rows read as a priority ladder, each row taking away
 * the winner of the row above it.
 */
#include "BrenvoShare/Intake/ShareDraft.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"

#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// A book-store link ranks below the content text, while the ordinary web link below ranks above
// it.
const QString storeLink = QStringLiteral("https://books.apple.com/us/book/id123");
const QString webLink = QStringLiteral("https://example.com/article");

// A single document with a local file URL, a display name, a byte count of 10 and a null fourth
// field, shared by every row that needs one.
ShareDraftDocument document()
{
    return ShareDraftDocument{QUrl::fromLocalFile(QStringLiteral("/tmp/x/0.pdf")), QStringLiteral("Paper"),
                              10, nullptr};
}

// The expected notice is nullopt when loadNotice should report nothing.
struct ComposeRow
{
    const char* name;
    ShareDraft draft;
    QString composeText;
    std::optional<QString> notice;
};

class ComposeTextTest : public ::testing::TestWithParam<ComposeRow>
{};

// Both functions run on the same draft, so each row fixes the text and the notice together. Every
// row that expects a notice also expects an empty compose text.
TEST_P(ComposeTextTest, ComposeTextAndNotice)
{
    const ComposeRow& row = GetParam();
    EXPECT_EQ(composeText(row.draft), row.composeText);
    EXPECT_EQ(loadNotice(row.draft), row.notice);
}

// The notice constants are UTF-16 arrays, converted once here so that rows can hold them as
// QString values inside the optional.
const QString onlyPdfs = QString::fromUtf16(onlyPdfsNotice);
const QString nothingShared = QString::fromUtf16(nothingSharedNotice);

// Rows in order: provider text beats everything. A document empties the text even when content and
// a link are present. A web link beats content, and content beats a store link. A link that does
// not parse is treated like a web link and offered unchanged. Rejected files give the only-PDFs
// notice only when no document was taken, and an empty draft gives the nothing-shared notice.
INSTANTIATE_TEST_SUITE_P(
    Rows, ComposeTextTest,
    ::testing::Values(
        ComposeRow{"providerTextWinsOverLinkAndDocument",
                   ShareDraft{QStringLiteral("text"), QStringLiteral("content"), webLink, {document()}, {}},
                   QStringLiteral("text"), std::nullopt},
        ComposeRow{"documentSuppressesLinkAndContent",
                   ShareDraft{{}, QStringLiteral("content"), webLink, {document()}, {}}, QString(),
                   std::nullopt},
        ComposeRow{"webLinkWinsOverContent", ShareDraft{{}, QStringLiteral("content"), webLink, {}, {}},
                   webLink, std::nullopt},
        ComposeRow{"contentWinsOverStoreLink", ShareDraft{{}, QStringLiteral("content"), storeLink, {}, {}},
                   QStringLiteral("content"), std::nullopt},
        ComposeRow{"storeLinkAlone", ShareDraft{{}, {}, storeLink, {}, {}}, storeLink, std::nullopt},
        ComposeRow{"unparsableLinkIsOfferedAsIs",
                   ShareDraft{{}, QStringLiteral("content"), QStringLiteral("a b"), {}, {}},
                   QStringLiteral("a b"), std::nullopt},
        ComposeRow{"contentAlone", ShareDraft{{}, QStringLiteral("content"), std::nullopt, {}, {}},
                   QStringLiteral("content"), std::nullopt},
        ComposeRow{"nothingTakenTwoRejected",
                   ShareDraft{{}, {}, std::nullopt, {}, {QStringLiteral("a.txt"), QStringLiteral("b.doc")}},
                   QString(), onlyPdfs},
        ComposeRow{"rejectedButDocumentTaken",
                   ShareDraft{{}, {}, std::nullopt, {document()}, {QStringLiteral("a.txt")}}, QString(),
                   std::nullopt},
        ComposeRow{"emptyDraft", ShareDraft{}, QString(), nothingShared}),
    Testing::RowName());

// Only the exact book-store hosts count, matched without regard to case and under any scheme, port
// or query. A host that appears in a path or query, that starts a longer domain, or that is only
// the parent domain does not count. Neither does a link with no scheme, a mailto address, a host
// containing a space, or an empty string.
TEST(IsBookStoreLinkTest, Hosts)
{
    struct Row
    {
        const char* link;
        bool expected;
    };
    const Row rows[] = {
        {"https://books.apple.com/us/book/id1", true},
        {"https://itunes.apple.com/book/id1", true},
        {"HTTPS://BOOKS.APPLE.COM/x", true},
        {"ftp://itunes.apple.com:8080/x?y=1", true},
        {"https://example.com/books.apple.com", false},
        {"https://example.com/?h=itunes.apple.com", false},
        {"https://apple.com/", false},
        {"https://books.apple.com.example.com/", false},
        {"books.apple.com/us", false},
        {"mailto:someone@books.apple.com", false},
        {"https://books apple.com", false},
        {"", false},
    };
    for (const Row& row : rows) {
        // Streaming the link names the failing row, since all rows run inside one test.
        EXPECT_EQ(isBookStoreLink(QString::fromUtf8(row.link)), row.expected) << row.link;
    }
}

// Each block changes one field of a copy. Resetting the link and setting it to an empty QString
// must both differ from the full draft, so the optional's engaged state is compared and not only
// its text.
TEST(ShareDraftTest, EqualityComparesEveryField)
{
    const ShareDraft full{
        QStringLiteral("p"), QStringLiteral("c"), webLink, {document()}, {QStringLiteral("r")}};
    EXPECT_EQ(full, full);
    EXPECT_EQ(ShareDraft{}, ShareDraft{});

    ShareDraft other = full;
    other.link.reset();
    EXPECT_NE(full, other);
    other = full;
    other.link = QString();
    EXPECT_NE(full, other);
    other = full;
    // A field nested inside a document also counts, so equality reaches into each document's
    // byteCount.
    other.documents[0].byteCount = 11;
    EXPECT_NE(full, other);
    other = full;
    other.rejectedFiles.append(QStringLiteral("r"));
    EXPECT_NE(full, other);
    other = full;
    other.contentText.clear();
    EXPECT_NE(full, other);
}

} // namespace
} // namespace BrenvoShare
