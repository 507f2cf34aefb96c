#include "BrenvoWidgets/Commands/RenderCommand.h"

#include "BrenvoWidgets/Commands/RenderModule.h"

namespace BrenvoWidgets {

WidgetsCommand renderCommand()
{
    return {renderCommandName,
            QStringLiteral("[--kind KIND] [--request placeholder|snapshot|timeline] [--preview] "
                           "[--appearance light|dark] [--scale N] [--format png|svg|tree] [-o PATH]"),
            runRenderModule};
}

} // namespace BrenvoWidgets
