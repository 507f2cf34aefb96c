// The drawing module that brenvo-widgets loads for `render` (see Commands/RenderModule.h). Only
// this entry point is exported: the module keeps its own copy of the libraries it is made of, so
// nothing of it binds to the program's copies.
#include "BrenvoWidgets/Commands/RenderCommand.h"
#include "BrenvoWidgets/Commands/RenderModule.h"
#include "BrenvoWidgets/Render/RenderProgram.h"
#include "Platform/Localization/Localizer.h"

extern "C" __attribute__((visibility("default"))) int
brenvoWidgetsRender(const QStringList& arguments, BrenvoWidgets::CommandEnvironment& environment,
                    const QString& translationsDirectory)
{
    Platform::setTranslationsDirectory(translationsDirectory);
    BrenvoWidgets::WidgetsCommand command = BrenvoWidgets::renderCommand();
    command.run = BrenvoWidgets::runRender;
    return BrenvoWidgets::runWidgetsCommand(command, arguments, environment);
}

static_assert(std::is_same_v<decltype(brenvoWidgetsRender), BrenvoWidgets::RenderModuleEntry>);
