/*
 * Tests the item provider: which types it reports as conforming, what its three asynchronous loads
 * (file URL, item, raw data) yield for each registered form, and how its load threads behave.
 * loadAll issues all three loads for one type and blocks on one promise per callback, so each test
 * reads a filled Loaded record after the handlers have run off the calling thread. Those callbacks
 * capture loadAll's locals by reference, which is why it must wait on every future before
 * returning. The concurrency tests gather handler thread ids in a mutex-guarded set and count the
 * threads named "Item load" through /proc/self/task.
 */
#include "Platform/Items/ItemProvider.h"

#include "tests/Support/MainLoop.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"
#include "tests/Support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace Platform {
namespace {

// Collects what the three callbacks of one loadAll call report; the file is opened and stat'ed
// inside its handler, so the file fields record what was reachable while that callback ran.
struct Loaded
{
    std::optional<QUrl> fileUrl;
    bool fileExistedInHandler = false;
    // Holds only the permission bits (st_mode & 07777): a regular file reported as 0100600 becomes
    // 0600. It stays 0 when no URL arrives or stat fails.
    unsigned fileMode = 0;
    QByteArray fileContents;
    std::optional<ProvidedItem> item;
    std::optional<QByteArray> data;
    // Each error flag records only whether its callback received an error, independently of
    // whether a value came too.
    bool fileError = false;
    bool itemError = false;
    bool dataError = false;
};

// Runs all three loads for type on the shared pool and waits for them.
Loaded loadAll(const ItemProvider& provider, const TypeIdentifier& type)
{
    Loaded loaded;
    // A second set_value on the same promise throws std::future_error, so each handler is expected
    // to be called once per load.
    std::promise<void> fileDone, itemDone, dataDone;
    provider.loadFileRepresentation(
        type, [&](std::optional<QUrl> url, std::optional<ItemProviderError> error) {
            loaded.fileUrl = url;
            loaded.fileError = error.has_value();
            if (url) {
                QFile file(url->toLocalFile());
                // When the open fails, readAll on the unopened file yields an empty array, so
                // fileContents stays empty and the flag is false.
                loaded.fileExistedInHandler = file.open(QIODevice::ReadOnly);
                loaded.fileContents = file.readAll();
                struct stat status
                {};
                // The path goes through QFile::encodeName so that stat sees it in the file
                // system's 8-bit encoding, matching the path QFile opened.
                if (::stat(QFile::encodeName(url->toLocalFile()).constData(), &status) == 0) {
                    loaded.fileMode = status.st_mode & 07777;
                }
            }
            fileDone.set_value();
        });
    provider.loadItem(type, [&](std::optional<ProvidedItem> item, std::optional<ItemProviderError> error) {
        loaded.item = item;
        loaded.itemError = error.has_value();
        itemDone.set_value();
    });
    provider.loadDataRepresentation(
        type, [&](std::optional<QByteArray> data, std::optional<ItemProviderError> error) {
            loaded.data = data;
            loaded.dataError = error.has_value();
            dataDone.set_value();
        });
    // All three waits are needed: the handlers write into loaded and the promises by reference,
    // and returning early would leave them writing into destroyed locals.
    fileDone.get_future().wait();
    itemDone.get_future().wait();
    dataDone.get_future().wait();
    return loaded;
}

TEST(ItemProviderTest, FileRepresentation)
{
    const QString path = Testing::writeFile(QStringLiteral("provided.pdf"), "%PDF-1.4 body");
    ItemProvider provider;
    provider.registerFileRepresentation(TypeIdentifier::pdf(), path);
    provider.registerItem(TypeIdentifier::fileURL(), Url::fromLocalFile(path));

    // The URL check passes through the file URL registration, because public.file-url conforms to
    // public.url.
    EXPECT_TRUE(provider.hasItemConformingTo(TypeIdentifier::pdf()));
    EXPECT_TRUE(provider.hasItemConformingTo(TypeIdentifier::url()));
    EXPECT_FALSE(provider.hasItemConformingTo(TypeIdentifier::plainText()));

    // Loading as PDF yields the registered path as the file, the file URL as the item and the
    // file's bytes as the data.
    const Loaded pdf = loadAll(provider, TypeIdentifier::pdf());
    EXPECT_EQ(pdf.fileUrl, QUrl::fromLocalFile(path));
    EXPECT_EQ(pdf.item, ProvidedItem(Url::fromLocalFile(path)));
    EXPECT_EQ(pdf.data, QByteArray("%PDF-1.4 body"));

    // RTF matches no registration, so every load reports an error and no value.
    const Loaded missing = loadAll(provider, TypeIdentifier::rtf());
    EXPECT_FALSE(missing.fileUrl);
    EXPECT_FALSE(missing.item);
    EXPECT_FALSE(missing.data);
    EXPECT_TRUE(missing.fileError && missing.itemError && missing.dataError);
}

// A registration whose value is nullopt yields an error from every load, whether it was registered
// as a file or as an item.
TEST(ItemProviderTest, RepresentationsWithoutValue)
{
    ItemProvider provider;
    provider.registerFileRepresentation(TypeIdentifier::pdf(), std::nullopt);
    provider.registerItem(TypeIdentifier::plainText(), std::nullopt);
    for (const TypeIdentifier& type : {TypeIdentifier::pdf(), TypeIdentifier::plainText()}) {
        const Loaded loaded = loadAll(provider, type);
        EXPECT_FALSE(loaded.fileUrl || loaded.item || loaded.data) << type.identifier().toStdString();
        EXPECT_TRUE(loaded.fileError && loaded.itemError && loaded.dataError);
    }
}

TEST(ItemProviderTest, ItemsInEveryForm)
{
    ItemProvider provider;
    provider.setSuggestedName(QStringLiteral("Shared paper"));
    provider.registerItem(TypeIdentifier::pdf(), QByteArray("%PDF-1.7 bytes"));
    provider.registerItem(TypeIdentifier::plainText(), QStringLiteral("grüße"));
    provider.registerItem(TypeIdentifier::url(), Url(QStringLiteral("HTTPS://Example.COM/%7Ea")));
    provider.registerItem(TypeIdentifier(QStringLiteral("com.example.number")), OtherItem{42});

    // Bytes asked for as a file arrive in a private memory file, mode 0600 whatever the umask,
    // that no folder holds and whose name owes nothing to the suggested name.
    const mode_t umask = ::umask(0);
    // With the umask at 0, a file created with default permissions would not come out 0600, so the
    // mode check shows the provider sets the mode itself. The old umask is restored right after
    // the load.
    const Loaded pdf = loadAll(provider, TypeIdentifier::pdf());
    ::umask(umask);
    ASSERT_TRUE(pdf.fileUrl);
    EXPECT_TRUE(pdf.fileExistedInHandler);
    EXPECT_EQ(pdf.fileContents, QByteArray("%PDF-1.7 bytes"));
    EXPECT_EQ(pdf.fileMode, 0600u);
    EXPECT_TRUE(ItemProvider::isMemoryFile(*pdf.fileUrl)) << pdf.fileUrl->toString().toStdString();
    // An ordinary path built from the suggested name is not taken for a memory file, so the check
    // does not pass on the name alone.
    EXPECT_FALSE(ItemProvider::isMemoryFile(QUrl::fromLocalFile(QStringLiteral("/tmp/Shared paper.pdf"))));
    EXPECT_EQ(pdf.item, ProvidedItem(QByteArray("%PDF-1.7 bytes")));

    // A string item is served as UTF-8 data and also reaches the file handler as a file that
    // opens.
    const Loaded text = loadAll(provider, TypeIdentifier::plainText());
    EXPECT_EQ(text.item, ProvidedItem(QStringLiteral("grüße")));
    EXPECT_EQ(text.data, QStringLiteral("grüße").toUtf8());
    EXPECT_TRUE(text.fileExistedInHandler);

    // A URL item keeps its spelling, with its case and percent escape, in both item and data, but
    // it has no file form.
    const Loaded url = loadAll(provider, TypeIdentifier::url());
    EXPECT_EQ(url.item, ProvidedItem(Url(QStringLiteral("HTTPS://Example.COM/%7Ea"))));
    EXPECT_EQ(url.data, QByteArray("HTTPS://Example.COM/%7Ea"));
    EXPECT_FALSE(url.fileUrl);
    EXPECT_TRUE(url.fileError);

    // A value of a type outside the known ones can be loaded only as an item; the file and data
    // loads fail.
    const Loaded other = loadAll(provider, TypeIdentifier(QStringLiteral("com.example.number")));
    EXPECT_EQ(other.item, ProvidedItem(OtherItem{42}));
    EXPECT_TRUE(other.fileError && other.dataError);
}

// The earlier registration wins even though the later one names the requested type exactly;
// registeredTypes keeps registration order.
TEST(ItemProviderTest, FirstConformingRepresentationInProviderOrderIsLoaded)
{
    ItemProvider provider;
    provider.registerItem(TypeIdentifier::utf8PlainText(), QStringLiteral("first"));
    provider.registerItem(TypeIdentifier::plainText(), QStringLiteral("second"));
    EXPECT_EQ(loadAll(provider, TypeIdentifier::plainText()).item, ProvidedItem(QStringLiteral("first")));
    const QList<TypeIdentifier> expected{TypeIdentifier::utf8PlainText(), TypeIdentifier::plainText()};
    EXPECT_EQ(provider.registeredTypes(), expected);
}

TEST(ItemProviderConcurrency, HandlersRunOnBoundedWorkerThreadsSeveralAtOnce)
{
    ItemProvider provider;
    provider.registerItem(TypeIdentifier::plainText(), QStringLiteral("text"));
    const int loads = 2000;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    std::atomic<int> finished = 0;
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < loads; ++i) {
        provider.loadItem(TypeIdentifier::plainText(),
                          [&](std::optional<ProvidedItem>, std::optional<ItemProviderError>) {
                              const int now = ++running;
                              int most = mostAtOnce.load();
                              // Raises mostAtOnce to now only when now is larger. A failed
                              // exchange reloads most with the stored value, and the loop ends
                              // once the stored maximum is at least now. For example, with 3
                              // stored and now 5 it stores 5; with now 2 the loop never runs.
                              while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
                              }
                              // Keeps each handler in flight long enough for others to overlap it,
                              // so at least two can be seen running at once.
                              QThread::usleep(50);
                              {
                                  std::lock_guard lock(mutex);
                                  threads.insert(std::this_thread::get_id());
                              }
                              --running;
                              ++finished;
                          });
    }
    // Polls instead of joining because the worker threads are not reachable from here; the
    // handlers capture locals by reference, so returning before all 2000 finish would leave them
    // touching dead variables.
    while (finished.load() < loads) {
        QThread::msleep(1);
    }
    // Taking the lock orders these reads after every insert made under the same mutex.
    std::lock_guard lock(mutex);
    // No handler may run on the thread that queued the loads, and at most 8 distinct threads may
    // serve all 2000 loads.
    EXPECT_EQ(threads.count(caller), 0u);
    EXPECT_LE(threads.size(), 8u);
    EXPECT_GE(mostAtOnce.load(), 2);
}

// The load threads, by the name they give themselves.
int loadThreadCount()
{
    // Each thread of the process appears as a directory under /proc/self/task; where that
    // directory is absent, the list is empty and the count is 0.
    const QString tasks = QStringLiteral("/proc/self/task/");
    int count = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + QStringLiteral("/comm"));
        // The comm file ends in a newline, hence trimmed before the comparison.
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Item load") {
            ++count;
        }
    }
    return count;
}

// Ending the load threads waits for every queued load and leaves no load thread behind; a load
// started afterwards still runs, on a new thread.
TEST(ItemProviderConcurrency, EndingTheLoadThreadsFinishesQueuedLoadsAndLaterLoadsStillRun)
{
    ItemProvider provider;
    provider.registerItem(TypeIdentifier::plainText(), QStringLiteral("text"));
    std::atomic<int> finished = 0;
    // Each handler sleeps 20 ms, so some of the 20 loads are still queued when endLoadThreads is
    // called.
    const auto slowLoad = [&](std::optional<ProvidedItem>, std::optional<ItemProviderError>) {
        QThread::msleep(20);
        ++finished;
    };
    const int loads = 20;
    for (int i = 0; i < loads; ++i) {
        provider.loadItem(TypeIdentifier::plainText(), slowLoad);
    }
    // A new load thread takes its name once it runs, a moment after the load is queued.
    EXPECT_TRUE(Testing::waitFor([] { return loadThreadCount() > 0; }));
    // endLoadThreads is called on the class, not on this provider.
    ItemProvider::endLoadThreads();
    // Checked with no wait, so endLoadThreads must block until all 20 handlers have run.
    EXPECT_EQ(finished.load(), loads);
    // A joined thread may stay listed for the moment the system takes to remove it.
    EXPECT_TRUE(Testing::waitFor([] { return loadThreadCount() == 0; })) << loadThreadCount();

    // The earlier threads are gone, so this load needs a fresh thread; ending again waits for it
    // and brings the count to 21.
    provider.loadItem(TypeIdentifier::plainText(), slowLoad);
    ItemProvider::endLoadThreads();
    EXPECT_EQ(finished.load(), loads + 1);
    EXPECT_TRUE(Testing::waitFor([] { return loadThreadCount() == 0; })) << loadThreadCount();
}

} // namespace
} // namespace Platform
