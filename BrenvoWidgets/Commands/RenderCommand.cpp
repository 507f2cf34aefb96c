/*
 * Describes the render command: its name, usage line, summary and a help line per option. It names
 * runRenderModule as the runner, so both parsing and drawing happen in the loaded module.
 */
#include "BrenvoWidgets/Commands/RenderCommand.h"

#include "BrenvoWidgets/Commands/RenderModule.h"

namespace BrenvoWidgets {

WidgetsCommand renderCommand()
{
    // These texts only feed the usage and --help output. The defaults and limits they state, such
    // as a scale above 0 and at most 8, are not checked by anything in this function.
    return {
        renderCommandName,
        QStringLiteral("[--kind KIND] [--request placeholder|snapshot|timeline] [--preview] "
                       "[--appearance light|dark] [--scale N] [--format png|svg|tree] [-o PATH]"),
        runRenderModule,
        QStringLiteral("draw each widget to a PNG or SVG file, or its views as JSON"),
        {{QStringLiteral("--kind KIND"), QStringLiteral("draw only the widget KIND; -o then names the file")},
         {QStringLiteral("--request REQUEST"),
          QStringLiteral("draw the timeline (default), snapshot or placeholder entry")},
         {QStringLiteral("--preview"),
          QStringLiteral("ask as the gallery does: a sample when nothing is stored")},
         {QStringLiteral("--appearance NAME"), QStringLiteral("draw the light (default) or dark appearance")},
         {QStringLiteral("--scale N"),
          QStringLiteral("PNG pixels per point, above 0 and at most 8 (default 1)")},
         {QStringLiteral("--format FORMAT"),
          QStringLiteral("png (default), svg, or tree: the laid-out views as JSON")},
         {QStringLiteral("-o PATH"),
          QStringLiteral("the folder to write in (default .); with --kind, the file")}}};
}

} // namespace BrenvoWidgets
