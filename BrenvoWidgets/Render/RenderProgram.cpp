/*
 * Carries out `render`. It parses the options, builds the widget bundle over a snapshot loader
 * that reads at most once, and picks either every widget or the one that --kind names. It then
 * lays out each widget's requested entry and writes it as PNG, SVG or a JSON tree. A
 * QGuiApplication is made offscreen when none exists. Files are written one at a time, and the
 * first failure ends the run with status 1, after the paths already written have been printed.
 */
#include "BrenvoWidgets/Render/RenderProgram.h"

#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"
#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Localization/Locale.h"
#include "Platform/Process/QtDiagnostics.h"
#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/ViewKit/ViewTreeJson.h"
#include "Platform/WidgetHost/WidgetLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <cstring>
#include <memory>

namespace BrenvoWidgets {

using namespace Platform;

namespace {

// The status for a folder or file that cannot be written; wrong arguments use exitUsage instead.
constexpr int exitFailure = 1;

WidgetContent requestedContent(const StaticConfiguration& widget, const RenderOptions& options)
{
    // The --preview flag reaches the widget's provider as this context's preview flag.
    const TimelineProviderContext context{options.preview};
    switch (options.request) {
    case RenderOptions::Request::placeholder:
        return widget.placeholder(context).content;
    case RenderOptions::Request::snapshot:
        return widget.snapshot(context).content;
    case RenderOptions::Request::timeline: {
        const HostedTimeline timeline = widget.timeline(context);
        // A timeline with no entries draws empty content; otherwise only its first entry is drawn.
        return timeline.entries.isEmpty() ? WidgetContent{} : timeline.entries.first().content;
    }
    }
    return {};
}

// Every widget of one run draws the same stored snapshot, so the defaults suite is read once, when
// the first widget asks for it (a placeholder asks for none).
BrenvoProvider::Dependencies loadingOnce(BrenvoProvider::Dependencies dependencies)
{
    // The outer optional records whether loading has happened and the inner one holds its result,
    // so a load that found no snapshot is remembered too and not repeated. The shared pointer
    // makes every copy of the dependencies use this one cache.
    auto loaded = std::make_shared<std::optional<std::optional<WidgetSnapshot>>>();
    dependencies.loadSnapshot = [loaded, load = std::move(dependencies.loadSnapshot)] {
        if (!*loaded) {
            *loaded = load();
        }
        return **loaded;
    };
    return dependencies;
}

QList<StaticConfiguration> requestedWidgets(const RenderOptions& options,
                                            const CommandEnvironment& environment)
{
    // Every widget of the bundle gets the once-loading dependencies, so one run reads the defaults
    // at most once.
    const WidgetBundle bundle = BrenvoWidgetBundle().body(loadingOnce(environment.provider));
    if (!options.kind) {
        return bundle.widgets();
    }
    const std::optional<StaticConfiguration> widget = bundle.widget(*options.kind);
    if (!widget) {
        // Thrown rather than returned; runWidgetsCommand turns it into exit status 2.
        throw UsageError{QStringLiteral("There is no widget of kind \"%1\".").arg(*options.kind)};
    }
    return {*widget};
}

} // namespace

QByteArray renderWidget(const StaticConfiguration& widget, const RenderOptions& options)
{
    // A widget that lists no families is drawn at the small size.
    const WidgetFamily family = widget.families().value(0, WidgetFamily::systemSmall);
    // The reading direction follows the current locale; the options cannot set it.
    const LayoutDirection direction =
        currentLocale().isRightToLeft() ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
    const LaidOutNode tree =
        layoutWidget(requestedContent(widget, options), family, {{}, options.appearance, direction, nullptr});
    const QSizeF size = WidgetFamilies::size(family);
    switch (options.format) {
    case RenderOptions::Format::png:
        // The scale applies only to PNG: the SVG is in points, and the tree takes no scale.
        return renderPng(tree, size, options.scale);
    case RenderOptions::Format::svg:
        return renderSvg(tree, size);
    case RenderOptions::Format::tree:
        return QJsonDocument(treeJson(tree)).toJson(QJsonDocument::Indented);
    }
    return {};
}

int runRender(const QStringList& arguments, CommandEnvironment& environment)
{
    const auto parsed = parseRenderOptions(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        throw UsageError{*problem};
    }
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    const QList<StaticConfiguration> widgets = requestedWidgets(options, environment);

    // Fonts need a GUI application; drawing into images needs no display, so none is asked for.
    int argc = 3;
    // Writable char arrays, because QGuiApplication takes char**. The application is declared
    // after them, so it is destroyed before they go out of scope.
    char name[] = "brenvo-widgets", platform[] = "-platform", offscreen[] = "offscreen";
    char* argv[] = {name, platform, offscreen, nullptr};
    std::optional<QGuiApplication> application;
    // An application that already exists is reused, because a process can hold only one.
    if (!QGuiApplication::instance()) {
        silenceQtDiagnostics();
        application.emplace(argc, argv);
    }

    // With --kind, -o is a file and no folder is made; without it, the folder is -o or the current
    // folder.
    const QString folder = options.kind ? QString() : options.output.value_or(QStringLiteral("."));
    const FileOperations& files = FileOperations::system();
    try {
        if (!folder.isEmpty()) {
            files.createDirectory(folder);
        }
    } catch (const SystemError&) {
        environment.err << "brenvo-widgets render: Could not create the folder " << folder << ".\n";
        return exitFailure;
    }
    for (const StaticConfiguration& widget : widgets) {
        const QString fileName = widget.kind() + QLatin1Char('.') + options.fileExtension();
        // For example, without --kind and with -o out, the garden widget as png goes to
        // out/BrenvoGarden.png; with --kind BrenvoStreak and no -o, it goes to BrenvoStreak.png in
        // the current folder.
        const QString path =
            options.kind ? options.output.value_or(fileName) : QDir(folder).filePath(fileName);
        // The absolute path is the one written and printed, while error messages show the path as
        // given.
        const QString absolutePath = QFileInfo(path).absoluteFilePath();
        try {
            // Not synced: a render is cheap to redo, and a sync costs more than drawing a widget.
            files.writeFileAtomically(absolutePath, renderWidget(widget, options),
                                      {.durable = false, .newFileMode = 0644});
        } catch (const SystemError& error) {
            // The error code is turned into the C library's message text.
            environment.err << "brenvo-widgets render: Could not write " << path << ": "
                            << QString::fromLocal8Bit(std::strerror(error.code())) << ".\n";
            return exitFailure;
        }
        // A path is printed only after its file is written, so the output lists exactly the files
        // produced.
        environment.out << absolutePath << '\n';
    }
    return exitSuccess;
}

} // namespace BrenvoWidgets
