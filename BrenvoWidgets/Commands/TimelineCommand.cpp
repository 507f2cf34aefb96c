/*
 * Runs the timeline command. It parses the shared provider options, asks a provider for each
 * chosen kind's timeline, and prints one report per timeline.
 */
#include "BrenvoWidgets/Commands/TimelineCommand.h"

#include "BrenvoWidgets/Commands/ProviderCommandOptions.h"
#include "BrenvoWidgets/Commands/WidgetRequestReport.h"

namespace BrenvoWidgets {

namespace {

int runTimeline(const QStringList& arguments, CommandEnvironment& environment)
{
    const ProviderCommandOptions options = ProviderCommandOptions::parse(arguments);
    QList<WidgetRequestReport> reports;
    for (const QString& kind : options.kinds) {
        const BrenvoProvider provider(environment.provider);
        provider.getTimeline({options.isPreview}, [&](const Platform::Timeline<BrenvoEntry>& timeline) {
            // Each report holds all of the timeline's entries, its policy's reload date if it has
            // one, and the time read from the provider's clock.
            reports.append({kind, timeline.entries, timeline.policy.date(), environment.provider.now()});
        });
    }
    printReports(reports, options.json, environment.out);
    return exitSuccess;
}

} // namespace

WidgetsCommand timelineCommand()
{
    return {QStringLiteral("timeline"), ProviderCommandOptions::synopsis(), runTimeline,
            QStringLiteral("print each widget's entry for the desktop and when it asks again"),
            ProviderCommandOptions::help()};
}

} // namespace BrenvoWidgets
