#include "tests/BrenvoWidgets/Commands/InProcessCommandLine.h"

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

#include <QTextStream>

namespace BrenvoWidgets {

::Testing::ProgramRun runInProcess(const QStringList& arguments,
                                   const std::optional<WidgetSnapshot>& snapshot)
{
    ::Testing::ProgramRun result;
    result.started = true;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    CommandEnvironment environment{
        out,
        err,
        {[snapshot] { return snapshot; }, [] { return fixedNow; },
         [](Platform::Date date) { return std::optional(date.addingSeconds(3600)); }}};
    result.status = runWidgetsCommandLine(arguments, environment);
    out.flush();
    err.flush();
    return result;
}

} // namespace BrenvoWidgets
