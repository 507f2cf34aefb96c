#include "BrenvoWidgets/Commands/RenderModule.h"

#include "BrenvoWidgets/Commands/HelperProgram.h"
#include "Platform/Localization/Localizer.h"

#include <QFile>
#include <dlfcn.h>

namespace BrenvoWidgets {

int runRenderModule(const QStringList& arguments, CommandEnvironment& environment)
{
    const QString path = helperProgramPath(QStringLiteral("brenvo-widgets-render.so"));
    // Never closed: the module's static objects live until the process ends. Bound lazily, as a
    // program's own libraries are: the libraries it brings that are not linked to bind at once
    // (fontconfig, X11) would otherwise resolve every symbol they import on loading.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    void* entry = module != nullptr ? ::dlsym(module, "brenvoWidgetsRender") : nullptr;
    if (entry == nullptr) {
        environment.err << QStringLiteral("brenvo-widgets render: Could not load %1: %2.\n")
                               .arg(path, QString::fromLocal8Bit(::dlerror()));
        return 1;
    }
    return reinterpret_cast<RenderModuleEntry*>(entry)(arguments, environment,
                                                       Platform::translationsDirectory());
}

} // namespace BrenvoWidgets
