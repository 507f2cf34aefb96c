/*
 * Parses and documents the options shared by the timeline and snapshot commands. parse runs them
 * through a QCommandLineParser and turns any parser error, positional argument or unknown kind
 * into a UsageError. Without --kind it falls back to every kind from brenvoWidgetKinds(). help
 * lists the kinds from that same call, so the usage text and the check agree.
 */
#include "BrenvoWidgets/Commands/ProviderCommandOptions.h"

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "BrenvoWidgets/Snapshot/BrenvoWidgetInfo.h"

#include <QCommandLineParser>

namespace BrenvoWidgets {

QString ProviderCommandOptions::synopsis()
{
    return QStringLiteral("[--kind KIND] [--preview] [--json]");
}

QList<OptionHelp> ProviderCommandOptions::help()
{
    return {{QStringLiteral("--kind KIND"), QStringLiteral("only the widget KIND (%1); repeatable")
                                                .arg(brenvoWidgetKinds().join(QStringLiteral(", ")))},
            {QStringLiteral("--preview"),
             QStringLiteral("ask as the gallery does: a sample snapshot when none is stored")},
            {QStringLiteral("--json"), QStringLiteral("print JSON instead of text")}};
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
    // A repeated --kind keeps every value in order, duplicates included, so "--kind a --kind a"
    // asks the same widget twice.
    options.kinds = parser.isSet(kind) ? parser.values(kind) : kinds;
    for (const QString& name : std::as_const(options.kinds)) {
        // The first name outside brenvoWidgetKinds() stops parsing, and the message lists the
        // valid kinds.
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
