/*
 * Defines the show command, which takes no arguments and hands the run over to its own helper
 * program.
 */
#include "BrenvoWidgets/Commands/ShowCommand.h"

#include "BrenvoWidgets/Commands/HelperProgram.h"

namespace BrenvoWidgets {

namespace {

int runShow(const QStringList& arguments, CommandEnvironment& environment)
{
    // Any argument is a usage error, and the message quotes the first one.
    if (!arguments.isEmpty()) {
        throw UsageError{QStringLiteral("Unexpected argument \"%1\".").arg(arguments.first())};
    }
    // The helper is given no extra arguments.
    return handOverToHelper(QStringLiteral("show"), QStringLiteral("brenvo-widgets-show"), {}, environment);
}

} // namespace

WidgetsCommand showCommand()
{
    return {QStringLiteral("show"),
            QString(),
            runShow,
            QStringLiteral("open a window with both widgets, kept up to date"),
            {}};
}

} // namespace BrenvoWidgets
