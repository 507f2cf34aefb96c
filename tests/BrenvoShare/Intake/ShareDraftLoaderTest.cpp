#include "BrenvoShare/Intake/ShareDraftLoader.h"

#include "Platform/Foundation/MainQueue.h"
#include "Platform/Foundation/StandardPaths.h"
#include "Platform/Foundation/SystemError.h"
#include "Platform/Foundation/TypeIdentifier.h"
#include "tests/Support/MainLoop.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/ShuffledExecutor.h"
#include "tests/Support/TestEnvironment.h"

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

const QByteArray pdfBytes = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = Testing::sandboxDirectory() + QStringLiteral("/shared");
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// Builds the attachments of a share; every load runs on the test's shuffled executor.
class Share
{
public:
    std::shared_ptr<ItemProvider> attachment(std::optional<QString> suggestedName = std::nullopt)
    {
        auto provider = std::make_shared<ItemProvider>(
            [this](std::function<void()> work) { m_executor.run(std::move(work)); });
        provider->setSuggestedName(std::move(suggestedName));
        m_items.back().attachments.append(provider);
        return provider;
    }

    void item(std::optional<QString> contentText = std::nullopt)
    {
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
    EXPECT_EQ(delivery.count, 0) << "delivered before load returned";
    share.executor().start(4, seed);
    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return delivery.count > 0; }));
    share.executor().join();
    Testing::drainMainLoop();
    return delivery;
}

ShareDraftDocument copied(const ShareDraftLoader& loader, int index, const QString& name, qint64 byteCount)
{
    return ShareDraftDocument{QUrl::fromLocalFile(loader.temporaryDirectory() + u'/' +
                                                  QString::number(index) + QStringLiteral(".pdf")),
                              name, byteCount};
}

struct LoaderRow
{
    const char* name;
    std::function<void(Share&)> share;
    std::function<ShareDraft(const ShareDraftLoader&)> expected;
};

const LoaderRow loaderRows[] = {
    {"noItems", [](Share& share) { share.items().clear(); }, [](const auto&) { return ShareDraft{}; }},
    {"itemsWithoutAttachments",
     [](Share& share) {
         share.items().clear();
         share.item(QStringLiteral(" \n\t"));
         share.item(QStringLiteral("  second item \n"));
         share.item(QStringLiteral("third"));
     },
     [](const auto&) {
         return ShareDraft{{}, QStringLiteral("second item"), {}, {}, {}};
     }},
    {"textsTrimmedDeduplicatedInAttachmentOrder",
     [](Share& share) {
         share.text(QStringLiteral(" A \n"));
         share.rtf("{\\rtf1\\ansi A\\par}");
         share.text(QStringLiteral("\u2029 \u00A0"));
         share.item();
         share.text(QStringLiteral("B"));
         share.text(QStringLiteral("A"));
     },
     [](const auto&) {
         return ShareDraft{QStringLiteral("A\n\nB"), {}, {}, {}, {}};
     }},
    {"lowestIndexedWebLink",
     [](Share& share) {
         share.link(QStringLiteral("mailto:someone@example.com"));
         share.link(QStringLiteral("HTTPS://example.com/first?q=a%20b"));
         share.link(QStringLiteral("http://example.com/second"));
         share.link(QStringLiteral("example.com/no-scheme"));
     },
     [](const auto&) {
         return ShareDraft{{}, {}, QStringLiteral("HTTPS://example.com/first?q=a%20b"), {}, {}};
     }},
    // Checked as URLs, but kept as the text they came as: no case folding, no decoded escapes,
    // no punycode.
    {"linkKeepsItsTextAsShared",
     [](Share& share) {
         share.attachment()->registerItem(TypeIdentifier::url(), QStringLiteral("https://exa mple.com/"));
         share.attachment()->registerItem(TypeIdentifier::url(),
                                          QStringLiteral("HTTPS://Example.COM/Path/%7Euser?q=%41"));
     },
     [](const auto&) {
         return ShareDraft{{}, {}, QStringLiteral("HTTPS://Example.COM/Path/%7Euser?q=%41"), {}, {}};
     }},
    {"internationalLinkKeepsItsTextAsShared",
     [](Share& share) {
         share.attachment()->registerItem(TypeIdentifier::url(),
                                          QStringLiteral("https://b\u00FCcher.example/\u00C4pfel").toUtf8());
     },
     [](const auto&) {
         return ShareDraft{{}, {}, QStringLiteral("https://b\u00FCcher.example/\u00C4pfel"), {}, {}};
     }},
    {"fileLinkOfferedOnlyAsUrlIsIgnored",
     [](Share& share) {
         share.link(QUrl::fromLocalFile(writeFile(QStringLiteral("a.pdf"), pdfBytes)).toString());
     },
     [](const auto&) { return ShareDraft{}; }},
    {"pdfWinsOverEverythingElse",
     [](Share& share) {
         auto both = share.attachment();
         both->registerItem(TypeIdentifier::plainText(), QStringLiteral("ignored"));
         both->registerFileRepresentation(TypeIdentifier::pdf(),
                                          writeFile(QStringLiteral("Lecture 1.pdf"), pdfBytes));
     },
     [](const auto& loader) {
         return ShareDraft{{}, {}, {}, {copied(loader, 0, QStringLiteral("Lecture 1"), pdfBytes.size())}, {}};
     }},
    {"fileUrls",
     [](Share& share) {
         share.fileUrl(writeFile(QStringLiteral("notes.txt"), "text"));
         share.fileUrl(writeFile(QStringLiteral("SCAN.final.PDF"), pdfBytes));
         share.attachment()->registerItem(TypeIdentifier::fileURL(),
                                          Url(QStringLiteral("https://example.com/x.pdf")));
         share.attachment()->registerItem(TypeIdentifier::fileURL(), std::nullopt);
     },
     [](const auto& loader) {
         return ShareDraft{{},
                           {},
                           {},
                           {copied(loader, 1, QStringLiteral("SCAN.final"), pdfBytes.size())},
                           {QStringLiteral("notes.txt")}};
     }},
    {"pdfsTurnedAway",
     [](Share& share) {
         share.pdf(std::nullopt);
         share.pdf(std::nullopt, QStringLiteral("Suggested"));
         share.pdf(Testing::sandboxDirectory() + QStringLiteral("/shared/missing.pdf"));
         share.pdf(Testing::sandboxDirectory() + QStringLiteral("/shared"), QStringLiteral("A folder"));
     },
     [](const auto&) {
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
         share.pdf(writeFile(QStringLiteral("one.pdf"), pdfBytes), QStringLiteral("Paper"));
         share.pdf(writeFile(QStringLiteral("two.pdf"), pdfBytes + "more"), QStringLiteral("Paper"));
     },
     [](const auto& loader) {
         return ShareDraft{QStringLiteral("with two papers"),
                           {},
                           {},
                           {copied(loader, 1, QStringLiteral("Paper"), pdfBytes.size()),
                            copied(loader, 2, QStringLiteral("Paper"), pdfBytes.size() + 4)},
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
     [](const auto&) {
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
     [](const auto&) {
         return ShareDraft{{}, {}, QStringLiteral("https://example.com/from-bytes"), {}, {}};
     }},
};

class ShareDraftLoaderConcurrency : public ::testing::TestWithParam<LoaderRow>
{};

// Documents, link and provider text follow attachment order whatever order the loads finish in;
// rejected names may come in any order.
TEST_P(ShareDraftLoaderConcurrency, DraftDoesNotDependOnFinishingOrder)
{
    for (unsigned seed : {0u, 1u, 2u, 3u}) {
        Share share;
        GetParam().share(share);
        auto loader = ShareDraftLoader::create();
        const Delivery delivery = load(*loader, share, seed);
        ShareDraft expected = GetParam().expected(*loader);

        EXPECT_EQ(delivery.count, 1) << "seed " << seed;
        EXPECT_TRUE(delivery.onMainThread);
        ShareDraft draft = delivery.draft;
        std::sort(draft.rejectedFiles.begin(), draft.rejectedFiles.end());
        std::sort(expected.rejectedFiles.begin(), expected.rejectedFiles.end());
        EXPECT_EQ(draft, expected) << "seed " << seed;
        for (const ShareDraftDocument& document : draft.documents) {
            QFile copy(document.url.toLocalFile());
            EXPECT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_TRUE(copy.readAll().startsWith(pdfBytes));
        }
        loader->removeTemporaryDirectory();
        EXPECT_FALSE(QFileInfo::exists(loader->temporaryDirectory()));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShareDraftLoaderConcurrency, ::testing::ValuesIn(loaderRows),
                         Testing::RowName());

TEST(TemporaryFolderConcurrency, ManyPdfHandlersCreateTheFolderTogether)
{
    const QString source = writeFile(QStringLiteral("race.pdf"), pdfBytes);
    Share share;
    for (int i = 0; i < 64; ++i) {
        share.pdf(source);
    }
    auto loader = ShareDraftLoader::create();
    const Delivery delivery = load(*loader, share, 7);
    EXPECT_EQ(delivery.draft.documents.size(), 64);
    EXPECT_TRUE(delivery.draft.rejectedFiles.isEmpty());
    struct stat status
    {};
    ASSERT_EQ(::lstat(QFile::encodeName(loader->temporaryDirectory()).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    loader->removeTemporaryDirectory();
}

// A cancelled share removes the staging folder while its copies may still run: each copy keeps
// the folder until it ends, a copy that starts later is turned away instead of making it again,
// and nothing is left once they are done.
TEST(StagingFolderRemovalConcurrency, RemovingTheFolderDuringCopiesLeavesNothing)
{
    QByteArray bigPdf = pdfBytes;
    bigPdf.resize(30 * 1024 * 1024, 'x');
    const QString source = writeFile(QStringLiteral("big.pdf"), bigPdf);
    Share share;
    for (int i = 0; i < 4; ++i) {
        share.pdf(source);
    }
    auto loader = ShareDraftLoader::create(Testing::sandboxDirectory() + QStringLiteral("/staging-cancel"));
    int deliveries = 0;
    loader->load(share.items(), [&](const ShareDraft&) { ++deliveries; });
    share.executor().start(2, 1);
    ASSERT_TRUE(Testing::runMainLoopUntil([&] { return loader->progress().snapshot().bytesTotal > 0; }));

    loader->removeTemporaryDirectory();

    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return deliveries > 0; }));
    share.executor().join();
    Testing::drainMainLoop();
    EXPECT_EQ(deliveries, 1);
    EXPECT_FALSE(QFileInfo::exists(loader->temporaryDirectory()));
}

TEST(ShareDraftLoaderTest, StagingFolderIsNamedAtCreationAndMadeByTheFirstCopy)
{
    const QString area = Testing::sandboxDirectory() + QStringLiteral("/staging-made");
    auto loader = ShareDraftLoader::create(area);
    const QRegularExpression expectedName(
        QStringLiteral("^BrenvoShare-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    const QFileInfo folder(loader->temporaryDirectory());
    EXPECT_TRUE(expectedName.match(folder.fileName()).hasMatch()) << folder.fileName().toStdString();
    EXPECT_EQ(folder.path(), area);
    EXPECT_NE(ShareDraftLoader::create(area)->temporaryDirectory(), loader->temporaryDirectory());

    Share share;
    share.text(QStringLiteral("text only"));
    load(*loader, share, 1);
    EXPECT_FALSE(QFileInfo::exists(area));
    loader->removeTemporaryDirectory(); // never made: ignored

    auto pdfLoader = ShareDraftLoader::create(area);
    Share pdf;
    pdf.pdf(writeFile(QStringLiteral("made.pdf"), pdfBytes));
    load(*pdfLoader, pdf, 1);
    EXPECT_TRUE(QFileInfo(pdfLoader->temporaryDirectory()).isDir());
    pdfLoader->removeTemporaryDirectory();
    EXPECT_FALSE(QFileInfo::exists(pdfLoader->temporaryDirectory()));
}

TEST(ShareDraftLoaderTest, SymbolicLinkIsCopiedAsTheFileItPointsTo)
{
    const QString target = writeFile(QStringLiteral("real-target.bin"), pdfBytes);
    const QString link = Testing::sandboxDirectory() + QStringLiteral("/shared/Linked paper.pdf");
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link));
    Share share;
    share.pdf(link);
    share.fileUrl(link);
    auto loader = ShareDraftLoader::create();
    const Delivery delivery = load(*loader, share, 1);
    ASSERT_EQ(delivery.draft.documents.size(), 2);
    for (const ShareDraftDocument& document : delivery.draft.documents) {
        EXPECT_EQ(document.name, QStringLiteral("Linked paper"));
        EXPECT_EQ(document.byteCount, pdfBytes.size());
        const QFileInfo copy(document.url.toLocalFile());
        EXPECT_FALSE(copy.isSymLink());
        EXPECT_TRUE(copy.isFile());
    }
    loader->removeTemporaryDirectory();
}

// Whatever goes wrong with one copy, that PDF is turned away by name and the rest stays.
TEST(ShareDraftLoaderTest, FailedCopyTurnsThePdfAwayByName)
{
    const QString sandbox = Testing::sandboxDirectory();
    const struct Row
    {
        const char* name;
        std::function<QString()> makeArea; // returns the staging area to use
        bool folderSources;                // share folders named .pdf instead of files
    } rows[] = {
        {"a folder named like a PDF", [&] { return sandbox + QStringLiteral("/area-ok/staging"); }, true},
        {"an area planted as a link to someone else's folder",
         [&] {
             QDir().mkpath(sandbox + QStringLiteral("/attacker"));
             QDir().mkpath(sandbox + QStringLiteral("/area-link"));
             QFile::link(sandbox + QStringLiteral("/attacker"),
                         sandbox + QStringLiteral("/area-link/staging"));
             return sandbox + QStringLiteral("/area-link/staging");
         },
         false},
        {"a base folder others may write to",
         [&] {
             const QString base = sandbox + QStringLiteral("/area-open");
             QDir().mkpath(base);
             ::chmod(QFile::encodeName(base).constData(), 01777);
             return base + QStringLiteral("/staging");
         },
         false},
        {"a base folder of another user",
         [&] {
             const QString base = sandbox + QStringLiteral("/area-foreign");
             QDir().mkpath(base);
             EXPECT_EQ(::chown(QFile::encodeName(base).constData(), 65534, 65534), 0);
             return base + QStringLiteral("/staging");
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Share share;
        if (row.folderSources) {
            QDir().mkpath(sandbox + QStringLiteral("/dirs/Chapter.pdf"));
            QDir().mkpath(sandbox + QStringLiteral("/dirs/Other.pdf"));
            share.pdf(sandbox + QStringLiteral("/dirs/Chapter.pdf"));
            share.pdf(sandbox + QStringLiteral("/dirs/Other.pdf"), QStringLiteral("Suggested"));
        } else {
            share.pdf(writeFile(QStringLiteral("Chapter.pdf"), pdfBytes));
            share.pdf(writeFile(QStringLiteral("Other.pdf"), pdfBytes), QStringLiteral("Suggested"));
        }
        share.text(QStringLiteral("still here"));
        auto loader = ShareDraftLoader::create(row.makeArea());
        Delivery delivery = load(*loader, share, 1);
        std::sort(delivery.draft.rejectedFiles.begin(), delivery.draft.rejectedFiles.end());
        const ShareDraft expected{QStringLiteral("still here"),
                                  {},
                                  {},
                                  {},
                                  {QStringLiteral("Chapter"), QStringLiteral("Suggested")}};
        EXPECT_EQ(delivery.draft, expected);
        EXPECT_EQ(delivery.count, 1);
        ASSERT_EQ(loader->rejections().size(), 2);
        EXPECT_FALSE(loader->rejections().first().reason.isEmpty());
        loader->removeTemporaryDirectory();
    }
    EXPECT_TRUE(QDir(sandbox + QStringLiteral("/attacker")).isEmpty());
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
        if (!QFile::symLinkTarget(folder + name).contains(QStringLiteral("eventfd"))) {
            ++count;
        }
    }
    return count;
}

// Ten thousand attachments on the real worker pool: bounded threads, no leaked file handles.
TEST(ShareDraftLoaderScale, TenThousandAttachments)
{
    const QString source = writeFile(QStringLiteral("many.pdf"), pdfBytes);
    const QString text = writeFile(QStringLiteral("many.txt"), "text");
    QList<ExtensionItem> items{ExtensionItem{}};
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        auto provider = std::make_shared<ItemProvider>();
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
    EXPECT_EQ(delivered->link, QStringLiteral("https://example.com/2"));
    EXPECT_TRUE(delivered->providerText.startsWith(QStringLiteral("text 1\n\ntext 5\n\n")));
    EXPECT_LE(mostThreads - threadsBefore, 16);
    // The staging folder keeps its own two descriptors until it goes.
    loader->removeTemporaryDirectory();
    EXPECT_EQ(countOpenFiles(), handlesBefore);
    loader->removeTemporaryDirectory();
}

TEST(UrlFromItemTest, Forms)
{
    const auto text = [](const Platform::ProvidedItem& item) {
        const std::optional<Url> url = ShareDraftLoader::urlFromItem(item);
        return url ? std::optional(url->absoluteString()) : std::nullopt;
    };
    EXPECT_EQ(text(Url(QStringLiteral("https://a.example/x"))), QStringLiteral("https://a.example/x"));
    EXPECT_EQ(text(QByteArray("https://a.example/%20")), QStringLiteral("https://a.example/%20"));
    EXPECT_EQ(text(QStringLiteral("mailto:x@a.example")), QStringLiteral("mailto:x@a.example"));
    EXPECT_EQ(text(QString()), std::nullopt);
    EXPECT_EQ(text(QByteArray()), std::nullopt);
    EXPECT_EQ(text(QByteArray("https://a.example/\xff")), std::nullopt);
    EXPECT_EQ(text(OtherItem{1}), std::nullopt);
    EXPECT_EQ(text(QStringLiteral("http://[broken")), std::nullopt);
    EXPECT_EQ(text(Url(QStringLiteral("https://a.example/a b"))), std::nullopt);
}

} // namespace
} // namespace BrenvoShare
