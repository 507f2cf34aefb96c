// The widget data path: decoding a full snapshot record, loading it from the app group's defaults
// suite (open, read, decode), and one whole timeline request of the provider.
// Works in a private XDG_DATA_HOME, never the user's own.
#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "BrenvoWidgets/Snapshot/SampleHeatCounts.h"
#include "BrenvoWidgets/Snapshot/WidgetSnapshotCoding.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace BrenvoWidgets;

namespace {

// A record as the application writes it: 112 days and a time with a fraction.
QByteArray fullRecord()
{
    return encodeSnapshot(WidgetSnapshot(1, 12, 6, sampleHeatCounts(), Platform::Date{756432000.123456}))
        .value();
}

void storeFullRecord()
{
    auto defaults = Platform::UserDefaults::open(appGroupIdentifier);
    defaults->set(snapshotDefaultsKey, fullRecord());
}

void decodeFullRecord(benchmark::State& state)
{
    const QByteArray bytes = fullRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeSnapshot(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeFullRecord);

void loadFromSharedDefaults(benchmark::State& state)
{
    storeFullRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadSnapshot());
    }
}
BENCHMARK(loadFromSharedDefaults)->Unit(benchmark::kMicrosecond);

void timelineRequest(benchmark::State& state)
{
    storeFullRecord();
    const BrenvoProvider provider;
    for (auto _ : state) {
        provider.getTimeline({}, [](const Platform::Timeline<BrenvoEntry>& timeline) {
            benchmark::DoNotOptimize(timeline.entries.size());
        });
    }
}
BENCHMARK(timelineRequest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return 1;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
