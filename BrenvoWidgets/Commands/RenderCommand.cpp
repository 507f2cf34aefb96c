#include "BrenvoWidgets/Commands/RenderCommand.h"

#include "BrenvoWidgets/Commands/HelperProgram.h"

namespace BrenvoWidgets {

namespace {

int runRender(const QStringList& arguments, CommandEnvironment& environment)
{
    return handOverToHelper(renderCommandName, QStringLiteral("brenvo-widgets-render"),
                            QStringList{renderCommandName} + arguments, environment);
}

} // namespace

WidgetsCommand renderCommand()
{
    return {renderCommandName,
            QStringLiteral("[--kind KIND] [--request placeholder|snapshot|timeline] [--preview] "
                           "[--appearance light|dark] [--scale N] [--format png|svg|tree] [-o PATH]"),
            runRender};
}

} // namespace BrenvoWidgets
