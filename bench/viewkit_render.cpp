// In-process cost of ViewKit's stages for a garden-sized widget: layout of a 112-cell grid with
// its header and age line, then drawing it to an image, a PNG, an SVG and the JSON tree.
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"
#include "Platform/ViewKit/ViewLayout.h"
#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/ViewKit/ViewTreeJson.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

// Used by both the grid cells and the flame icon.
const Color accent(0x0967D8, 0x66A6FF);
// Every layout and render below uses this size. Image and PNG are drawn at scale 2.
const QSizeF widgetSize(364, 170);

View grid()
{
    return GeometryReader([](QSizeF space) {
        // The cell side is the smaller of two fits: 16 columns with 15 gaps of 3 (45), and 7 rows
        // with 6 gaps (18). For 332×100 that is min(17.9, 11.7), so the side is 11.7.
        const double side = std::min((space.width() - 45) * 0.0625, (space.height() - 18) / 7);
        return HStack(VerticalAlignment::top, 3,
                      ForEach(16,
                              [side](int week) {
                                  return View(VStack(
                                      HorizontalAlignment::center, 3, ForEach(7, [side, week](int day) {
                                          return RoundedRectangle(0.28 * side)
                                              .fill(accent.opacity(0.22 + 0.08 * ((week * 7 + day) % 4)))
                                              .frame(side, side);
                                      })));
                              }))
            .frame({.maxWidth = infinity, .maxHeight = infinity});
    });
}

// A header with streak and due count, the 16×7 grid, and a one-line age label, padded by 16 inside
// the widget size.
View garden()
{
    const Font caption = Font::system(12, FontWeight::semibold);
    return VStack(HorizontalAlignment::leading, 5,
                  {
                      HStack({HStack(VerticalAlignment::center, 4,
                                     {Image(QStringLiteral("flame.fill")).foregroundStyle(accent),
                                      Text(QStringLiteral("6-day streak")).font(caption.monospacedDigit())}),
                              Spacer(), Text(QStringLiteral("12 due")).font(caption.monospacedDigit())})
                          .font(caption),
                      grid().accessibilityHidden(),
                      Label(QStringLiteral("Updated 7 hours ago"), QStringLiteral("clock"))
                          .font(Font::system(10, FontWeight::medium))
                          .lineLimit(1),
                  })
        .frame({.maxWidth = infinity, .maxHeight = infinity})
        .padding(16)
        .background(Color::windowBackground());
}

void layout(benchmark::State& state)
{
    // Built once, so only layoutView is timed.
    const View view = garden();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layoutView(view, LayoutRequest{widgetSize}));
    }
}
BENCHMARK(layout)->Unit(benchmark::kMillisecond);

void image(benchmark::State& state)
{
    // Laid out once outside the loop, so only drawing is measured.
    const LaidOutNode tree = layoutView(garden(), LayoutRequest{widgetSize});
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderImage(tree, widgetSize, 2));
    }
}
BENCHMARK(image)->Unit(benchmark::kMillisecond);

void png(benchmark::State& state)
{
    const LaidOutNode tree = layoutView(garden(), LayoutRequest{widgetSize});
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderPng(tree, widgetSize, 2));
    }
}
BENCHMARK(png)->Unit(benchmark::kMillisecond);

void svg(benchmark::State& state)
{
    const LaidOutNode tree = layoutView(garden(), LayoutRequest{widgetSize});
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderSvg(tree, widgetSize));
    }
}
BENCHMARK(svg)->Unit(benchmark::kMillisecond);

void tree(benchmark::State& state)
{
    const LaidOutNode laidOut = layoutView(garden(), LayoutRequest{widgetSize});
    for (auto _ : state) {
        // Serialising to text is included, so the figure covers the whole JSON output.
        benchmark::DoNotOptimize(QJsonDocument(treeJson(laidOut)).toJson());
    }
}
BENCHMARK(tree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application starts, so translated strings are found during layout.
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    // Fonts need a GUI application; no display is needed to draw into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
