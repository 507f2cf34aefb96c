#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "Platform/Foundation/TypeIdentifier.h"
#include "tests/Support/MainLoop.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

using Platform::ExtensionItem;
using Platform::ItemProvider;
using Platform::TypeIdentifier;

// A file of `size` bytes; `sparse` leaves it a hole, quick to make however large.
QString makeFile(const QString& name, qint64 size, bool sparse = false)
{
    const QString folder = Testing::sandboxDirectory() + QStringLiteral("/progress");
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (sparse) {
        EXPECT_TRUE(file.resize(size));
    } else {
        EXPECT_EQ(file.write(QByteArray(size, 'x')), size);
    }
    return file.fileName();
}

std::shared_ptr<ItemProvider> pdf(const QString& path)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerFileRepresentation(TypeIdentifier::pdf(), path);
    return provider;
}

// The copies run on the worker pool while the main thread reads the figures, as the panel's
// timer does: they never go back, never show more copied than expected, and meet at the sum of
// the copies' lengths (a file over the limit counts as far as it is copied; one that cannot be
// opened not at all).
TEST(LoadProgressConcurrency, FiguresGrowAndMeetWhenEveryCopyHasEnded)
{
    const qint64 nine = 9 << 20;
    const qint64 thirteen = 13 << 20;
    ExtensionItem item;
    for (const QString& path :
         {makeFile(QStringLiteral("nine.pdf"), nine), makeFile(QStringLiteral("one.pdf"), 1),
          makeFile(QStringLiteral("thirteen.pdf"), thirteen),
          makeFile(QStringLiteral("huge.pdf"), 60 << 20, true),
          Testing::sandboxDirectory() + QStringLiteral("/progress/missing.pdf")}) {
        item.attachments.append(pdf(path));
    }
    auto loader = ShareDraftLoader::create();
    bool delivered = false;
    loader->load({item}, [&](const ShareDraft&) { delivered = true; });

    LoadProgress::Snapshot last;
    int readings = 0;
    EXPECT_TRUE(Testing::runMainLoopUntil([&] {
        const LoadProgress::Snapshot now = loader->progress().snapshot();
        EXPECT_LE(now.bytesCopied, now.bytesTotal);
        EXPECT_GE(now.bytesCopied, last.bytesCopied);
        EXPECT_GE(now.bytesTotal, last.bytesTotal);
        last = now;
        ++readings;
        return delivered;
    }));
    const qint64 sum = nine + 1 + thirteen + ShareDraftLoader::largestCopy;
    EXPECT_EQ(loader->progress().snapshot(), (LoadProgress::Snapshot{sum, sum}));
    EXPECT_GT(readings, 1);
    loader->removeTemporaryDirectory();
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
        EXPECT_EQ(loader->outline(), row.expected);
        EXPECT_TRUE(Testing::runMainLoopUntil([&] { return delivered; }));
        loader->removeTemporaryDirectory();
    }
}

} // namespace
} // namespace BrenvoShare
