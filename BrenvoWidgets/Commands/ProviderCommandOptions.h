#pragma once

#include "BrenvoWidgets/Commands/OptionHelp.h"

#include <QString>
#include <QStringList>

namespace BrenvoWidgets {

// What the provider commands (timeline, snapshot) were asked for.
struct ProviderCommandOptions
{
    QStringList kinds; // the widgets to ask, every kind of the bundle when --kind is not given
    bool isPreview = false;
    bool json = false;

    // The usage of the options: "[--kind KIND] [--preview] [--json]".
    static QString synopsis();

    // A line on each option, for --help.
    static QList<OptionHelp> help();

    // Reads --kind KIND (repeatable), --preview and --json. Throws UsageError for anything else,
    // a missing value, or a kind that is not one of brenvoWidgetKinds().
    static ProviderCommandOptions parse(const QStringList& arguments);
};

} // namespace BrenvoWidgets
