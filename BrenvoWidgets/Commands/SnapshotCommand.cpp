/*
 * Runs the snapshot command. It parses the shared provider options, asks a provider for a snapshot
 * entry for each chosen kind, and prints all the reports together.
 */
#include "BrenvoWidgets/Commands/SnapshotCommand.h"

#include "BrenvoWidgets/Commands/ProviderCommandOptions.h"
#include "BrenvoWidgets/Commands/WidgetRequestReport.h"

namespace BrenvoWidgets {

namespace {

int runSnapshot(const QStringList& arguments, CommandEnvironment& environment)
{
    const ProviderCommandOptions options = ProviderCommandOptions::parse(arguments);
    QList<WidgetRequestReport> reports;
    for (const QString& kind : options.kinds) {
        // A new provider is built per kind from the same dependencies. Each reply becomes one
        // report with a single entry, no reload date, and the time read from the provider's clock.
        const BrenvoProvider provider(environment.provider);
        provider.getSnapshot({options.isPreview}, [&](const BrenvoEntry& entry) {
            reports.append({kind, {entry}, std::nullopt, environment.provider.now()});
        });
    }
    printReports(reports, options.json, environment.out);
    return exitSuccess;
}

} // namespace

WidgetsCommand snapshotCommand()
{
    return {QStringLiteral("snapshot"), ProviderCommandOptions::synopsis(), runSnapshot,
            QStringLiteral("print each widget's entry for the widget gallery"),
            ProviderCommandOptions::help()};
}

} // namespace BrenvoWidgets
