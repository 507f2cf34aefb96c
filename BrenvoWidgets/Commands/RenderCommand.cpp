#include "BrenvoWidgets/Commands/RenderCommand.h"

#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/QtDiagnostics.h"
#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/ViewKit/ViewTreeJson.h"
#include "Platform/WidgetHost/WidgetLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <filesystem>

namespace BrenvoWidgets {

using namespace Platform;

namespace {

WidgetContent requestedContent(const StaticConfiguration& widget, const RenderOptions& options)
{
    const TimelineProviderContext context{options.preview};
    switch (options.request) {
    case RenderOptions::Request::placeholder:
        return widget.placeholder(context).content;
    case RenderOptions::Request::snapshot:
        return widget.snapshot(context).content;
    case RenderOptions::Request::timeline: {
        const HostedTimeline timeline = widget.timeline(context);
        return timeline.entries.isEmpty() ? WidgetContent{} : timeline.entries.first().content;
    }
    }
    return {};
}

// Replaces the file at `path` in one step: the bytes go to a temporary file beside it, which is
// then renamed over it, so a failed write never leaves half an image or loses the previous one.
// Not synced to disk: a render is cheap to redo, and a sync costs more than drawing a widget.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
        return QStringLiteral("Could not write %1: %2.").arg(path, file.errorString());
    }
    std::error_code error;
    std::filesystem::rename(file.fileName().toStdString(), path.toStdString(), error);
    if (error) {
        return QStringLiteral("Could not write %1: %2.").arg(path, QString::fromStdString(error.message()));
    }
    file.setAutoRemove(false);
    return {};
}

constexpr int exitFailure = 1;

int runRender(const QStringList& arguments, CommandEnvironment& environment)
{
    const auto parsed = parseRenderOptions(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        throw UsageError{*problem};
    }
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    const WidgetBundle bundle = BrenvoWidgetBundle().body(environment.provider);
    QList<StaticConfiguration> widgets = bundle.widgets();
    if (options.kind) {
        const std::optional<StaticConfiguration> widget = bundle.widget(*options.kind);
        if (!widget) {
            throw UsageError{QStringLiteral("There is no widget of kind \"%1\".").arg(*options.kind)};
        }
        widgets = {*widget};
    }

    // Fonts need a GUI application; drawing into images needs no display, so none is asked for.
    int argc = 3;
    char name[] = "brenvo-widgets", platform[] = "-platform", offscreen[] = "offscreen";
    char* argv[] = {name, platform, offscreen, nullptr};
    std::optional<QGuiApplication> application;
    if (!QGuiApplication::instance()) {
        silenceQtDiagnostics();
        application.emplace(argc, argv);
    }

    const QString folder = options.kind ? QString() : options.output.value_or(QStringLiteral("."));
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        environment.err << "brenvo-widgets render: Could not create the folder " << folder << ".\n";
        return exitFailure;
    }
    for (const StaticConfiguration& widget : widgets) {
        const QString fileName = widget.kind() + QLatin1Char('.') + options.fileExtension();
        const QString path =
            options.kind ? options.output.value_or(fileName) : QDir(folder).filePath(fileName);
        if (const QString problem = writeFile(path, renderWidget(widget, options)); !problem.isEmpty()) {
            environment.err << "brenvo-widgets render: " << problem << '\n';
            return exitFailure;
        }
        environment.out << QFileInfo(path).absoluteFilePath() << '\n';
    }
    return exitSuccess;
}

} // namespace

QByteArray renderWidget(const StaticConfiguration& widget, const RenderOptions& options)
{
    const WidgetFamily family = widget.families().value(0, WidgetFamily::systemSmall);
    const LayoutDirection direction =
        currentLocale().isRightToLeft() ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
    const LaidOutNode tree =
        layoutWidget(requestedContent(widget, options), family, {{}, options.appearance, direction, nullptr});
    const QSizeF size = WidgetFamilies::size(family);
    switch (options.format) {
    case RenderOptions::Format::png:
        return renderPng(tree, size, options.scale);
    case RenderOptions::Format::svg:
        return renderSvg(tree, size);
    case RenderOptions::Format::tree:
        return QJsonDocument(treeJson(tree)).toJson(QJsonDocument::Indented);
    }
    return {};
}

WidgetsCommand renderCommand()
{
    return {QStringLiteral("render"),
            QStringLiteral("[--kind KIND] [--request placeholder|snapshot|timeline] [--preview] "
                           "[--appearance light|dark] [--scale N] [--format png|svg|tree] [-o PATH]"),
            runRender};
}

} // namespace BrenvoWidgets
