/*
 * Points localization at the installed translations folder, then runs the brenvo-widgets command
 * line on the process arguments and returns its exit status.
 */
#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    return BrenvoWidgets::runWidgetsCommandLine(argc, argv);
}
