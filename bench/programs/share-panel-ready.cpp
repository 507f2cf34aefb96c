// brenvo-share's panel program for the start-up benchmark (bench/share-panel-startup.sh): the
// real program, which ends as soon as the loaded draft has been drawn on an exposed window,
// storing nothing. bench-share starts it as brenvo-share starts brenvo-share-panel.

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "BrenvoShare/PanelProgram/PanelProgram.h"
#include "BrenvoShare/PanelProgram/SharePanel.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"
#include "bench/programs/ExitWhenDrawn.h"

#include <memory>

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    bool draftShown = false;
    std::unique_ptr<ExitWhenDrawn> exitWhenDrawn;
    return BrenvoShare::runPanelProgram(argc, argv, [&](BrenvoShare::SharePanel& panel) {
        exitWhenDrawn = std::make_unique<ExitWhenDrawn>(panel.window(), BrenvoShare::exitCompleted,
                                                        [&draftShown] { return draftShown; });
        QObject::connect(&panel.controller(), &BrenvoShare::ShareViewController::draftShown,
                         exitWhenDrawn.get(), [&] {
                             draftShown = true;
                             exitWhenDrawn->check();
                         });
    });
}
