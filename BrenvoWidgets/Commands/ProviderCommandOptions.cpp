#include "BrenvoWidgets/Commands/ProviderCommandOptions.h"

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "BrenvoWidgets/Snapshot/BrenvoWidgetInfo.h"

#include <QCommandLineParser>

namespace BrenvoWidgets {

QString ProviderCommandOptions::synopsis()
{
    return QStringLiteral("[--kind KIND] [--preview] [--json]");
}

ProviderCommandOptions ProviderCommandOptions::parse(const QStringList& arguments)
{
    const QCommandLineOption kind(QStringLiteral("kind"), QString(), QStringLiteral("KIND"));
    const QCommandLineOption preview(QStringLiteral("preview"));
    const QCommandLineOption json(QStringLiteral("json"));
    QCommandLineParser parser;
    parser.addOptions({kind, preview, json});
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QString()} + arguments)) {
        throw UsageError{parser.errorText()};
    }
    if (!parser.positionalArguments().isEmpty()) {
        throw UsageError{
            QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().first())};
    }
    ProviderCommandOptions options;
    const QStringList kinds = brenvoWidgetKinds();
    options.kinds = parser.isSet(kind) ? parser.values(kind) : kinds;
    for (const QString& name : std::as_const(options.kinds)) {
        if (!kinds.contains(name)) {
            throw UsageError{QStringLiteral("Unknown widget kind \"%1\"; the kinds are %2.")
                                 .arg(name, kinds.join(QStringLiteral(", ")))};
        }
    }
    options.isPreview = parser.isSet(preview);
    options.json = parser.isSet(json);
    return options;
}

} // namespace BrenvoWidgets
