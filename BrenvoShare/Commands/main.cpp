/*
 * Points localisation at the installed translations, then runs brenvo-share with
 * BRENVO_SHARE_PANEL_PROGRAM as its panel program.
 */
#include "BrenvoShare/Commands/ShareProgram.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    return BrenvoShare::runShareProgram(argc, argv, BRENVO_SHARE_PANEL_PROGRAM);
}
