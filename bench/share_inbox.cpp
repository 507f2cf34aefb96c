// The share inbox's costs: one append to a pending list that already holds 10,000 or 100,000
// items, in both storage modes; saving a 50 MB PDF, beside `cp` of the same file in the same run.
// Works in a private XDG_DATA_HOME, never the user's own.
#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/PendingListCoding.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

using namespace BrenvoShare;

namespace {

// Set by main to the temporary folder before any benchmark runs. The test PDF and the copy targets
// live there.
QString workFolder;

// Each item embeds its index, so no two are alike. For count 3 the items are numbered 0, 1 and 2.
QStringList pendingItems(int count)
{
    QStringList items;
    items.reserve(count);
    for (int index = 0; index < count; ++index) {
        items.append(QStringLiteral("Shared note %1: https://example.com/articles/%1 with a short comment")
                         .arg(index));
    }
    return items;
}

// Stores exactly `items` as the pending list of the mode, outside the timed part.
void storePendingList(InboxStorageMode mode, const QStringList& items)
{
    // In app-group mode the list goes into the defaults suite. Otherwise it is encoded into the
    // file inside that mode's inbox directory.
    if (mode == InboxStorageMode::appGroup) {
        auto defaults = Platform::UserDefaults::open(appGroupIdentifier);
        defaults->set(pendingListKey, Platform::defaultsStringArray(items));
    } else {
        QFile file(inboxDirectory(mode) + u'/' + pendingListFileName);
        // Truncate makes the file hold exactly the new list.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(encodePendingList(items));
    }
}

void appendPendingItem(benchmark::State& state)
{
    // range(0) selects the storage mode and range(1) the list length, as set by ArgsProduct below.
    const auto mode = static_cast<InboxStorageMode>(state.range(0));
    const QStringList items = pendingItems(static_cast<int>(state.range(1)));
    const QString text = QStringLiteral("One more shared note: https://example.com/new with a short comment");
    for (auto _ : state) {
        // Without this untimed reset, the list would grow by one item per iteration, and later
        // appends would measure a longer list.
        state.PauseTiming();
        storePendingList(mode, items);
        state.ResumeTiming();
        BrenvoShare::appendPendingItem(mode, text);
    }
    state.SetLabel(storageModeNames.name(mode).toStdString());
}

// The product gives four runs: each mode at 10,000 and at 100,000 items. Real time is used because
// the appends wait on file and database I/O.
BENCHMARK(appendPendingItem)
    ->ArgNames({"mode", "pending"})
    ->ArgsProduct({{static_cast<int>(InboxStorageMode::appGroup),
                    static_cast<int>(InboxStorageMode::fallback)},
                   {10'000, 100'000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two halves of a fallback append without the file system: reading and writing the list.
void decodePendingList100k(benchmark::State& state)
{
    // Encoded once, so only decoding is timed. The bytes-processed figure then gives throughput
    // per byte of JSON.
    const QByteArray json = encodePendingList(pendingItems(100'000));
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodePendingList(json));
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

void encodePendingList100k(benchmark::State& state)
{
    const QStringList items = pendingItems(100'000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodePendingList(items));
    }
}

BENCHMARK(decodePendingList100k)->Unit(benchmark::kMillisecond);
BENCHMARK(encodePendingList100k)->Unit(benchmark::kMillisecond);

// The file is written only if absent, so the three 50 MB benchmarks share one copy. The writes go
// in 1 MiB blocks until the size reaches largestDocumentSize, rounded up to a whole block.
QString largePdf()
{
    const QString path = workFolder + QStringLiteral("/large.pdf");
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, 'x');
        // Only the first five bytes carry the PDF signature. The rest of the block is filler.
        block.replace(0, 5, "%PDF-");
        for (qint64 written = 0; written < largestDocumentSize; written += block.size()) {
            file.write(block);
            // After each write, byte 5 is set from the running offset, so later blocks differ from
            // the first.
            block[5] = static_cast<char>(written % 251);
        }
    }
    return path;
}

void saveSharedDocument50MB(benchmark::State& state)
{
    const QUrl source = QUrl::fromLocalFile(largePdf());
    for (auto _ : state) {
        const SharedDocument document =
            saveSharedDocument(InboxStorageMode::fallback, source, QStringLiteral("Large"));
        // Removing the saved file outside the timing keeps each save from meeting earlier copies,
        // and keeps the disk from filling.
        state.PauseTiming();
        QFile::remove(document.url.toLocalFile());
        state.ResumeTiming();
    }
    // Counts largestDocumentSize bytes per save, not the file's rounded-up size.
    state.SetBytesProcessed(state.iterations() * largestDocumentSize);
}

// The floor under the save: the kernel copy alone, with no checks, naming or rename.
void copyFile50MB(benchmark::State& state)
{
    const QString source = largePdf();
    const QString target = workFolder + QStringLiteral("/bare-copy.pdf");
    for (auto _ : state) {
        // The source is opened inside the timed part, so opening counts as part of the copy.
        systemFileOperations().copyFile(systemFileOperations().openForReading(source), target);
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * largestDocumentSize);
}

// `cp` of the same file as a whole process, as a user would copy it.
void cpCommand50MB(benchmark::State& state)
{
    const QByteArray source = QFile::encodeName(largePdf());
    const QByteArray target = QFile::encodeName(workFolder + QStringLiteral("/copy.pdf"));
    // posix_spawnp takes non-const pointers. The strings stay owned by `source` and `target`,
    // which outlive the loop.
    char* arguments[] = {const_cast<char*>("cp"), const_cast<char*>(source.constData()),
                         const_cast<char*>(target.constData()), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        // Any of three failures ends the run as an error: the spawn, a wait that returns another
        // pid, or a nonzero status.
        if (::posix_spawnp(&child, "cp", nullptr, nullptr, arguments, environ) != 0 ||
            ::waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError("cp failed");
            break;
        }
        state.PauseTiming();
        // Removed so each `cp` writes a new file, as the save does.
        QFile::remove(QString::fromLocal8Bit(target));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * largestDocumentSize);
}

BENCHMARK(saveSharedDocument50MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyFile50MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cpCommand50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    // The temporary folder is removed when main returns.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return 1;
    }
    workFolder = folder.path();
    // Set before the first benchmark runs, so the inbox directories and the defaults suite are
    // made under the temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(workFolder));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
