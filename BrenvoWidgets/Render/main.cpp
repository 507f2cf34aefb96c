/*
 * Entry of the standalone renderer: points localization at the installed translations folder, then
 * runs the render program on the process arguments.
 */
#include "BrenvoWidgets/Render/RenderProgram.h"
#include "Platform/Foundation/Localizer.h"
#include "Platform/Foundation/StandardPaths.h"

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    return BrenvoWidgets::runRenderProgram(argc, argv);
}
