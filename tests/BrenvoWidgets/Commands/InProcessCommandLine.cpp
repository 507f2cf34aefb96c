/*
 * Runs the widgets command line inside the test process and captures its output, error text and
 * exit status, so tests need not start the built program.
 */
#include "tests/BrenvoWidgets/Commands/InProcessCommandLine.h"

#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

namespace BrenvoWidgets {

::Testing::ProgramRun runInProcess(const QStringList& arguments,
                                   const std::optional<WidgetSnapshot>& snapshot)
{
    return ::Testing::runInThisProcess([&](Platform::TextOutput& out, Platform::TextOutput& err) {
        // Each load returns a copy of snapshot, the clock never moves from fixedNow, and each
        // reload date is an hour after the date asked about.
        CommandEnvironment environment{
            out,
            err,
            {[snapshot] { return snapshot; }, [] { return fixedNow; },
             [](Platform::Date date) { return std::optional(date.addingSeconds(3600)); }}};
        return runWidgetsCommandLine(arguments, environment);
    });
}

} // namespace BrenvoWidgets
