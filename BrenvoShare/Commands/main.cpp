#include "BrenvoShare/Commands/ShareProgram.h"
#include "Platform/Foundation/Localizer.h"
#include "Platform/Foundation/StandardPaths.h"

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    return BrenvoShare::runShareProgram(argc, argv, BRENVO_SHARE_PANEL_PROGRAM);
}
