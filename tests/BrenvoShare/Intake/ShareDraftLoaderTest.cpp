/*
 * Tests ShareDraftLoader, which turns the attachments of shared extension items into a ShareDraft
 * of text, a link, held PDF documents and rejected file names. Share builds items whose providers
 * run their loads on a ShuffledExecutor. load() starts that executor with a seed, so loads finish
 * in different orders on four threads while the main loop waits for the one delivery. Each table
 * row is checked against four seeds. Document URLs are checked by content and by descriptor, then
 * blanked, since they name /proc/self/fd entries. Further tests cover symbolic links, oversized
 * and folder PDFs, ten thousand attachments on the real pool, the outline and urlFromItem.
 */
#include "BrenvoShare/Intake/ShareDraftLoader.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Items/TypeIdentifier.h"
#include "Platform/Process/MainQueue.h"
#include "tests/Support/MainLoop.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/ShuffledExecutor.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrenvoShare {
namespace {

using Platform::ExtensionItem;
using Platform::ItemProvider;
using Platform::OtherItem;
using Platform::TypeIdentifier;
using Platform::Url;

const QByteArray pdfBytes = Testing::minimalPdf();

// Builds the attachments of a share; every load runs on the test's shuffled executor.
class Share
{
public:
    std::shared_ptr<ItemProvider> attachment(std::optional<QString> suggestedName = std::nullopt)
    {
        // The provider hands each load to the shared executor instead of running it, so nothing
        // loads until load() starts the executor.
        auto provider = std::make_shared<ItemProvider>(
            [this](std::function<void()> work) { m_executor.run(std::move(work)); });
        provider->setSuggestedName(std::move(suggestedName));
        // Appended to the last item, so item() must come before the attachments meant for a new
        // item.
        m_items.back().attachments.append(provider);
        return provider;
    }

    void item(std::optional<QString> contentText = std::nullopt)
    {
        // Adds an item with optional content text and no attachments; later attachments go to it.
        m_items.append(ExtensionItem{std::move(contentText), {}});
    }

    void text(const QString& text) { attachment()->registerItem(TypeIdentifier::plainText(), text); }
    void rtf(const QByteArray& bytes) { attachment()->registerItem(TypeIdentifier::rtf(), bytes); }
    void link(const QString& url) { attachment()->registerItem(TypeIdentifier::url(), Url(url)); }
    void pdf(const std::optional<QString>& path, std::optional<QString> suggestedName = std::nullopt)
    {
        attachment(std::move(suggestedName))->registerFileRepresentation(TypeIdentifier::pdf(), path);
    }
    void fileUrl(const QString& path)
    {
        attachment()->registerItem(TypeIdentifier::fileURL(), Url::fromLocalFile(path));
    }

    QList<ExtensionItem>& items() { return m_items; }
    Testing::ShuffledExecutor& executor() { return m_executor; }

private:
    // Starts with one empty item, so attachments can be added without calling item() first.
    QList<ExtensionItem> m_items{ExtensionItem{}};
    Testing::ShuffledExecutor m_executor;
};

struct Delivery
{
    ShareDraft draft;
    int count = 0;
    bool onMainThread = false;
};

// Loads the share with its loads finishing in the order seed gives (0: reversed), on several
// threads while the main loop runs, and returns what was delivered.
Delivery load(ShareDraftLoader& loader, Share& share, unsigned seed)
{
    Delivery delivery;
    loader.load(share.items(), [&](const ShareDraft& draft) {
        delivery.draft = draft;
        ++delivery.count;
        delivery.onMainThread = Platform::MainQueue::isMainThread();
    });
    // The executor has not started yet, so any delivery counted here came synchronously from load
    // itself.
    EXPECT_EQ(delivery.count, 0) << "delivered before load returned";
    share.executor().start(4, seed);
    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return delivery.count > 0; }));
    // Joining the threads and draining the main loop after the first delivery lets any late work
    // or second delivery land in count before the caller checks it.
    share.executor().join();
    Testing::drainMainLoop();
    return delivery;
}

// A document as expected: its url names the loader's open file, which the test cannot know.
ShareDraftDocument held(const QString& name, qint64 byteCount)
{
    // The expected url is empty and the file null, matching a delivered document once
    // withHeldDocuments has blanked its url.
    return ShareDraftDocument{QUrl(), name, byteCount, nullptr};
}

// The draft with each document's url left out, once it has been checked to reach a PDF.
ShareDraft withHeldDocuments(ShareDraft draft)
{
    for (ShareDraftDocument& document : draft.documents) {
        QFile file(document.url.toLocalFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << document.url.toString().toStdString();
        EXPECT_TRUE(file.readAll().startsWith(pdfBytes));
        // The url must be the /proc/self/fd path of the document's own descriptor, so the draft
        // reaches the file the loader holds open and not the source path.
        EXPECT_EQ(document.url.toLocalFile(), QStringLiteral("/proc/self/fd/%1").arg(document.file->get()));
        document.url = QUrl();
    }
    return draft;
}

struct LoaderRow
{
    const char* name;
    std::function<void(Share&)> share;
    std::function<ShareDraft()> expected;
};

// Each row builds a share and the draft expected from it, whatever order its loads finish in.
const LoaderRow loaderRows[] = {
    {"noItems", [](Share& share) { share.items().clear(); }, [] { return ShareDraft{}; }},
    {"itemsWithoutAttachments",
     [](Share& share) {
         share.items().clear();
         share.item(QStringLiteral(" \n\t"));
         share.item(QStringLiteral("  second item \n"));
         share.item(QStringLiteral("third"));
     },
     [] {
         // Item content text is trimmed and blank text skipped. Of the three items only "second
         // item" shows up in the draft's second field; "third" is left out.
         return ShareDraft{{}, QStringLiteral("second item"), {}, {}, {}};
     }},
    {"textsTrimmedDeduplicatedInAttachmentOrder",
     [](Share& share) {
         share.text(QStringLiteral(" A \n"));
         share.rtf("{\\rtf1\\ansi A\\par}");
         // Only whitespace: the paragraph separator and no-break space trim away, so it adds
         // nothing. With the rich text and the later "A", the result holds one "A" and then "B",
         // joined by a blank line.
         share.text(QStringLiteral("\u2029 \u00A0"));
         share.item();
         share.text(QStringLiteral("B"));
         share.text(QStringLiteral("A"));
     },
     [] {
         return ShareDraft{QStringLiteral("A\n\nB"), {}, {}, {}, {}};
     }},
    {"lowestIndexedWebLink",
     [](Share& share) {
         share.link(QStringLiteral("mailto:someone@example.com"));
         share.link(QStringLiteral("HTTPS://example.com/first?q=a%20b"));
         share.link(QStringLiteral("http://example.com/second"));
         // Only http and https links count, with the scheme's case ignored. The lowest attachment
         // index wins, and the link keeps its text exactly.
         share.link(QStringLiteral("example.com/no-scheme"));
     },
     [] {
         return ShareDraft{{}, {}, QStringLiteral("HTTPS://example.com/first?q=a%20b"), {}, {}};
     }},
    // Checked as URLs, but kept as the text they came as: no case folding, no decoded escapes,
    // no punycode.
    {"linkKeepsItsTextAsShared",
     [](Share& share) {
         // A URL string containing a space is no valid link, so the next attachment supplies it.
         share.attachment()->registerItem(TypeIdentifier::url(), QStringLiteral("https://exa mple.com/"));
         share.attachment()->registerItem(TypeIdentifier::url(),
                                          QStringLiteral("HTTPS://Example.COM/Path/%7Euser?q=%41"));
     },
     [] {
         return ShareDraft{{}, {}, QStringLiteral("HTTPS://Example.COM/Path/%7Euser?q=%41"), {}, {}};
     }},
    {"internationalLinkKeepsItsTextAsShared",
     [](Share& share) {
         // URL bytes are decoded as UTF-8 and the non-ASCII text is kept as given.
         share.attachment()->registerItem(TypeIdentifier::url(),
                                          QStringLiteral("https://b\u00FCcher.example/\u00C4pfel").toUtf8());
     },
     [] {
         return ShareDraft{{}, {}, QStringLiteral("https://b\u00FCcher.example/\u00C4pfel"), {}, {}};
     }},
    {"fileLinkOfferedOnlyAsUrlIsIgnored",
     [](Share& share) {
         // A file URL offered under the plain URL type becomes neither the link nor a document.
         share.link(
             QUrl::fromLocalFile(Testing::writeFile(QStringLiteral("shared/a.pdf"), pdfBytes)).toString());
     },
     [] { return ShareDraft{}; }},
    {"pdfWinsOverEverythingElse",
     [](Share& share) {
         auto both = share.attachment();
         both->registerItem(TypeIdentifier::plainText(), QStringLiteral("ignored"));
         // One provider offers both text and a PDF: the PDF is taken, the text dropped, and the
         // name is the file name without .pdf.
         both->registerFileRepresentation(
             TypeIdentifier::pdf(), Testing::writeFile(QStringLiteral("shared/Lecture 1.pdf"), pdfBytes));
     },
     [] {
         return ShareDraft{{}, {}, {}, {held(QStringLiteral("Lecture 1"), pdfBytes.size())}, {}};
     }},
    // Bytes have no file name: without a suggested one they are called Untitled.
    {"pdfOfBytes",
     [](Share& share) {
         share.attachment(QStringLiteral("Given name"))->registerItem(TypeIdentifier::pdf(), pdfBytes);
         // PDFs given as bytes are held too; the second, four bytes longer, has no suggested name.
         share.attachment()->registerItem(TypeIdentifier::pdf(), pdfBytes + "more");
     },
     [] {
         return ShareDraft{{},
                           {},
                           {},
                           {held(QStringLiteral("Given name"), pdfBytes.size()),
                            held(QStringLiteral("Untitled"), pdfBytes.size() + 4)},
                           {}};
     }},
    {"fileUrls",
     [](Share& share) {
         share.fileUrl(Testing::writeFile(QStringLiteral("shared/notes.txt"), "text"));
         share.fileUrl(Testing::writeFile(QStringLiteral("shared/SCAN.final.PDF"), pdfBytes));
         share.attachment()->registerItem(TypeIdentifier::fileURL(),
                                          Url(QStringLiteral("https://example.com/x.pdf")));
         // The .PDF file is held under its base name "SCAN.final", and notes.txt is rejected under
         // its full name. The web URL and the empty item offered as file URLs add nothing.
         share.attachment()->registerItem(TypeIdentifier::fileURL(), std::nullopt);
     },
     [] {
         return ShareDraft{{},
                           {},
                           {},
                           {held(QStringLiteral("SCAN.final"), pdfBytes.size())},
                           {QStringLiteral("notes.txt")}};
     }},
    {"pdfsTurnedAway",
     [](Share& share) {
         share.pdf(std::nullopt);
         share.pdf(std::nullopt, QStringLiteral("Suggested"));
         share.pdf(Testing::sandboxDirectory() + QStringLiteral("/shared/missing.pdf"));
         share.pdf(Testing::sandboxDirectory() + QStringLiteral("/shared"), QStringLiteral("A folder"));
     },
     [] {
         // Rejected names: a suggested name wins, then the file's base name, and with neither the
         // name is "PDF". A missing file and a folder are both rejected.
         return ShareDraft{{},
                           {},
                           {},
                           {},
                           {QStringLiteral("PDF"), QStringLiteral("Suggested"), QStringLiteral("missing"),
                            QStringLiteral("A folder")}};
     }},
    {"sameSuggestedNameTwice",
     [](Share& share) {
         share.text(QStringLiteral("with two papers"));
         share.pdf(Testing::writeFile(QStringLiteral("shared/one.pdf"), pdfBytes), QStringLiteral("Paper"));
         share.pdf(Testing::writeFile(QStringLiteral("shared/two.pdf"), pdfBytes + "more"),
                   QStringLiteral("Paper"));
     },
     [] {
         // Two documents may share a name; both are kept, in attachment order, with their own
         // sizes.
         return ShareDraft{QStringLiteral("with two papers"),
                           {},
                           {},
                           {held(QStringLiteral("Paper"), pdfBytes.size()),
                            held(QStringLiteral("Paper"), pdfBytes.size() + 4)},
                           {}};
     }},
    {"unusableTexts",
     [](Share& share) {
         share.attachment()->registerItem(TypeIdentifier::plainText(), QByteArray("caf\xc3\xa9 bytes"));
         share.attachment()->registerItem(TypeIdentifier::utf8PlainText(), QByteArray("bad \xff\xfe"));
         share.attachment()->registerItem(TypeIdentifier::plainText(), OtherItem{7});
         share.attachment()->registerItem(TypeIdentifier::plainText(), std::nullopt);
         share.rtf("not rich text");
         share.attachment()->registerItem(TypeIdentifier::rtf(), std::nullopt);
         share.attachment()->registerItem(TypeIdentifier(QStringLiteral("public.png")),
                                          QByteArray("\x89PNG"));
         share.attachment();
     },
     [] {
         // Only the first attachment, valid UTF-8 bytes under plain text, gives text. Invalid
         // UTF-8, an OtherItem, null items, text that is no rich text, an image type and an empty
         // provider add nothing.
         return ShareDraft{QStringLiteral("caf\u00E9 bytes"), {}, {}, {}, {}};
     }},
    {"urlItemsInOtherForms",
     [](Share& share) {
         share.attachment()->registerItem(TypeIdentifier::url(), QStringLiteral("not a url at all:"));
         share.attachment()->registerItem(TypeIdentifier::url(),
                                          QByteArray("https://example.com/from-bytes"));
         share.attachment()->registerItem(TypeIdentifier::url(),
                                          QStringLiteral("https://example.com/from-string"));
     },
     [] {
         // A URL as bytes counts, so it beats the later string form by index; the invalid string
         // first is skipped.
         return ShareDraft{{}, {}, QStringLiteral("https://example.com/from-bytes"), {}, {}};
     }},
};

class ShareDraftLoaderConcurrency : public ::testing::TestWithParam<LoaderRow>
{};

// Documents, link and provider text follow attachment order whatever order the loads finish in;
// rejected names may come in any order.
TEST_P(ShareDraftLoaderConcurrency, DraftDoesNotDependOnFinishingOrder)
{
    // Seed 0 reverses the finishing order; the others shuffle it.
    for (unsigned seed : {0u, 1u, 2u, 3u}) {
        Share share;
        GetParam().share(share);
        auto loader = ShareDraftLoader::create();
        const Delivery delivery = load(*loader, share, seed);
        ShareDraft expected = GetParam().expected();

        EXPECT_EQ(delivery.count, 1) << "seed " << seed;
        EXPECT_TRUE(delivery.onMainThread);
        ShareDraft draft = withHeldDocuments(delivery.draft);
        std::sort(draft.rejectedFiles.begin(), draft.rejectedFiles.end());
        // Rejected names may arrive in any order, so both lists are sorted before the comparison.
        std::sort(expected.rejectedFiles.begin(), expected.rejectedFiles.end());
        EXPECT_EQ(draft, expected) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShareDraftLoaderConcurrency, ::testing::ValuesIn(loaderRows),
                         Testing::RowName());

TEST(ShareDraftLoaderTest, SymbolicLinkIsHeldAsTheFileItPointsTo)
{
    const QString target = Testing::writeFile(QStringLiteral("shared/real-target.bin"), pdfBytes);
    const QString link = Testing::sandboxDirectory() + QStringLiteral("/shared/Linked paper.pdf");
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link));
    Share share;
    // The same symbolic link is offered as a PDF and as a file URL. Each must be named after the
    // link but held as the canonical target.
    share.pdf(link);
    share.fileUrl(link);
    auto loader = ShareDraftLoader::create();
    const Delivery delivery = load(*loader, share, 1);
    ASSERT_EQ(delivery.draft.documents.size(), 2);
    for (const ShareDraftDocument& document : delivery.draft.documents) {
        EXPECT_EQ(document.name, QStringLiteral("Linked paper"));
        EXPECT_EQ(document.byteCount, pdfBytes.size());
        EXPECT_EQ(document.file->path(), QFileInfo(target).canonicalFilePath());
    }
}

// A PDF too large to store is still held, never read: it shows with its true size, and Add is
// the one to refuse it.
TEST(ShareDraftLoaderTest, APdfOverTheLimitIsHeldWithItsTrueSize)
{
    const QString path = Testing::writeFile(QStringLiteral("shared/Huge.pdf"), pdfBytes);
    // 2 GiB through a sparse resize; the loader must report that size without reading the file.
    const qint64 size = qint64(2) << 30;
    ASSERT_TRUE(QFile::resize(path, size));
    Share share;
    share.pdf(path);
    auto loader = ShareDraftLoader::create();
    const Delivery delivery = load(*loader, share, 1);
    ASSERT_EQ(delivery.draft.documents.size(), 1);
    EXPECT_EQ(delivery.draft.documents[0].name, QStringLiteral("Huge"));
    EXPECT_EQ(delivery.draft.documents[0].byteCount, size);
}

// A folder named like a PDF is no PDF: it is turned away by name and the rest stays.
TEST(ShareDraftLoaderTest, AFolderNamedLikeAPdfIsTurnedAwayByName)
{
    const QString sandbox = Testing::sandboxDirectory();
    QDir().mkpath(sandbox + QStringLiteral("/dirs/Chapter.pdf"));
    QDir().mkpath(sandbox + QStringLiteral("/dirs/Other.pdf"));
    Share share;
    share.pdf(sandbox + QStringLiteral("/dirs/Chapter.pdf"));
    share.pdf(sandbox + QStringLiteral("/dirs/Other.pdf"), QStringLiteral("Suggested"));
    share.text(QStringLiteral("still here"));
    auto loader = ShareDraftLoader::create();
    Delivery delivery = load(*loader, share, 1);
    std::sort(delivery.draft.rejectedFiles.begin(), delivery.draft.rejectedFiles.end());
    const ShareDraft expected{
        QStringLiteral("still here"), {}, {}, {}, {QStringLiteral("Chapter"), QStringLiteral("Suggested")}};
    EXPECT_EQ(delivery.draft, expected);
    EXPECT_EQ(delivery.count, 1);
    ASSERT_EQ(loader->rejections().size(), 2);
    // The loader keeps one rejection for each folder, each with a reason.
    EXPECT_FALSE(loader->rejections().first().reason.isEmpty());
}

int countEntries(const char* folder)
{
    return static_cast<int>(
        QDir(QString::fromLatin1(folder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// Open descriptors other than event notifiers: each thread of the load pool keeps one for its
// event dispatcher while it lives, which is no leaked file.
int countOpenFiles()
{
    const QString folder = QStringLiteral("/proc/self/fd/");
    int count = 0;
    for (const QString& name :
         QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        // Descriptors whose link target names eventfd are left out of the count.
        if (!QFile::symLinkTarget(folder + name).contains(QStringLiteral("eventfd"))) {
            ++count;
        }
    }
    return count;
}

// Ten thousand attachments on the real worker pool: bounded threads, and no file left open once
// the draft and the loader are gone.
TEST(ShareDraftLoaderScale, TenThousandAttachments)
{
    const QString source = Testing::writeFile(QStringLiteral("shared/many.pdf"), pdfBytes);
    const QString text = Testing::writeFile(QStringLiteral("shared/many.txt"), "text");
    QList<ExtensionItem> items{ExtensionItem{}};
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        auto provider = std::make_shared<ItemProvider>();
        // Attachments cycle through PDF, text, web link and text-file URL, so each kind makes up
        // 2500 of the 10000.
        switch (i % 4) {
        case 0:
            provider->registerFileRepresentation(TypeIdentifier::pdf(), source);
            break;
        case 1:
            provider->registerItem(TypeIdentifier::plainText(), QStringLiteral("text %1").arg(i));
            break;
        case 2:
            provider->registerItem(TypeIdentifier::url(),
                                   Url(QStringLiteral("https://example.com/%1").arg(i)));
            break;
        case 3:
            provider->registerItem(TypeIdentifier::fileURL(), Url::fromLocalFile(text));
            break;
        }
        items.first().attachments.append(provider);
    }
    const int threadsBefore = countEntries("/proc/self/task");
    const int handlesBefore = countOpenFiles();
    int mostThreads = threadsBefore;
    auto loader = ShareDraftLoader::create();
    std::optional<ShareDraft> delivered;
    loader->load(items, [&](const ShareDraft& draft) { delivered = draft; });
    EXPECT_TRUE(Testing::runMainLoopUntil([&] {
        mostThreads = std::max(mostThreads, countEntries("/proc/self/task"));
        return delivered.has_value();
    }));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->documents.size(), count / 4);
    EXPECT_EQ(delivered->rejectedFiles.size(), count / 4);
    // The lowest-indexed web link is attachment 2.
    EXPECT_EQ(delivered->link, QStringLiteral("https://example.com/2"));
    // Text comes from attachments 1, 5, 9 and so on, in attachment order, joined by blank lines.
    EXPECT_TRUE(delivered->providerText.startsWith(QStringLiteral("text 1\n\ntext 5\n\n")));
    // At no sampled moment may the load have added more than 16 threads.
    EXPECT_LE(mostThreads - threadsBefore, 16);
    delivered.reset();
    loader.reset();
    // With the draft and the loader both released, every descriptor the load opened must be closed
    // again.
    EXPECT_EQ(countOpenFiles(), handlesBefore);
}

TEST(ShareDraftLoaderTest, OutlineTellsTheRowsBeforeAnythingHasLoaded)
{
    const auto attachment = [](const TypeIdentifier& type) {
        auto provider = std::make_shared<ItemProvider>();
        provider->registerItem(type, QStringLiteral("x"));
        return provider;
    };
    const struct Row
    {
        const char* name;
        QList<TypeIdentifier> types;
        ShareDraftLoader::Outline expected;
    } rows[] = {
        {"nothing", {}, {0, false}},
        {"pdfsAndFileUrls",
         {TypeIdentifier::pdf(), TypeIdentifier::fileURL(), TypeIdentifier::pdf()},
         {3, false}},
        {"textAndRichText", {TypeIdentifier::utf8PlainText(), TypeIdentifier::rtf()}, {0, true}},
        {"linkAndUnknown", {TypeIdentifier::url(), TypeIdentifier(QStringLiteral("public.png"))}, {0, false}},
        {"pdfWithText", {TypeIdentifier::plainText(), TypeIdentifier::pdf()}, {1, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExtensionItem item;
        for (const TypeIdentifier& type : row.types) {
            item.attachments.append(attachment(type));
        }
        auto loader = ShareDraftLoader::create();
        bool delivered = false;
        loader->load({item}, [&](const ShareDraft&) { delivered = true; });
        // The outline is read right after load returns, before the main loop has delivered
        // anything. PDF and file-URL attachments each count as a row, text and rich text set the
        // flag, and links or unknown types count for nothing.
        EXPECT_EQ(loader->outline(), row.expected);
        EXPECT_TRUE(Testing::runMainLoopUntil([&] { return delivered; }));
    }
}

TEST(UrlFromItemTest, Forms)
{
    const auto text = [](const Platform::ProvidedItem& item) {
        const std::optional<Url> url = ShareDraftLoader::urlFromItem(item);
        // Returns the accepted URL's absoluteString, so each check compares text.
        return url ? std::optional(url->absoluteString()) : std::nullopt;
    };
    EXPECT_EQ(text(Url(QStringLiteral("https://a.example/x"))), QStringLiteral("https://a.example/x"));
    EXPECT_EQ(text(QByteArray("https://a.example/%20")), QStringLiteral("https://a.example/%20"));
    EXPECT_EQ(text(QStringLiteral("mailto:x@a.example")), QStringLiteral("mailto:x@a.example"));
    EXPECT_EQ(text(QString()), std::nullopt);
    EXPECT_EQ(text(QByteArray()), std::nullopt);
    // URL bytes that are not valid UTF-8 are refused, as are empty forms, an OtherItem, an
    // unclosed host bracket and a URL containing a space.
    EXPECT_EQ(text(QByteArray("https://a.example/\xff")), std::nullopt);
    EXPECT_EQ(text(OtherItem{1}), std::nullopt);
    EXPECT_EQ(text(QStringLiteral("http://[broken")), std::nullopt);
    EXPECT_EQ(text(Url(QStringLiteral("https://a.example/a b"))), std::nullopt);
}

} // namespace
} // namespace BrenvoShare
