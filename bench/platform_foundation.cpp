// Platform costs: copying a 50 MB file with FileOperations::copyFile (the kernel's copy) beside
// QFile::copy of the same file, and one read-modify-write of a defaults value. Works in a private
// folder under $TMPDIR and a private XDG_DATA_HOME.
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// 50 MiB, written by makeSource as fifty blocks of 1 MiB.
constexpr qsizetype fileSize = 50 * 1024 * 1024;

QString makeSource(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("source.pdf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray block(1024 * 1024, 'x');
        for (qsizetype written = 0; written < fileSize; written += block.size()) {
            file.write(block);
        }
    }
    return path;
}

template <typename Copy> void benchmarkCopy(benchmark::State& state, Copy copy)
{
    // The folder and its source last for the whole run, so every iteration copies the same file.
    const QTemporaryDir folder;
    const QString source = makeSource(folder);
    const QString target = folder.filePath(QStringLiteral("target.pdf"));
    for (auto _ : state) {
        // Removing the previous copy is left out of the timing, so each timed copy writes a fresh
        // target.
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        copy(source, target);
    }
    // Iterations times fileSize lets the report show throughput: ten iterations count 500 MiB.
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void copyFile50MB(benchmark::State& state)
{
    // The source is opened inside the timed lambda, so opening it is measured with the copy.
    const Platform::FileOperations files;
    benchmarkCopy(state, [&](const QString& source, const QString& target) {
        files.copyFile(files.openForReading(source), target);
    });
}
BENCHMARK(copyFile50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void qFileCopy50MB(benchmark::State& state)
{
    benchmarkCopy(state, [](const QString& source, const QString& target) { QFile::copy(source, target); });
}
BENCHMARK(qFileCopy50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void defaultsUpdate(benchmark::State& state)
{
    const QTemporaryDir dataHome;
    ::setenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()).constData(), 1);
    // Opened after XDG_DATA_HOME points at the temporary folder, so the suite is made there and
    // not in the user's data.
    auto defaults = Platform::UserDefaults::open(QStringLiteral("bench.suite"));
    for (auto _ : state) {
        // Each iteration reads the stored count and writes it plus one; the first finds none and
        // stores 1.
        defaults->update(QStringLiteral("count"), [](const std::optional<Platform::DefaultsValue>& current) {
            const qint64 count = current ? std::get<qint64>(*current) : 0;
            return std::optional<Platform::DefaultsValue>(count + 1);
        });
    }
}
BENCHMARK(defaultsUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
