/*
 * Implements the "list" command of brenvo-widgets. It prints each widget from brenvoWidgetInfos(),
 * either as plain text or as an indented JSON array. Family values are turned into names through
 * widgetFamilyNames. Argument problems are thrown as UsageError for the caller to report.
 */
#include "BrenvoWidgets/Commands/ListCommand.h"

#include "BrenvoWidgets/Snapshot/BrenvoWidgetInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BrenvoWidgets {

using namespace Platform;

namespace {

QStringList familyNames(const WidgetInfo& widget)
{
    QStringList names;
    for (WidgetFamily family : widget.families) {
        // Families keep the order they have in the widget's list.
        names.append(widgetFamilyNames.name(family));
    }
    return names;
}

int runList(const QStringList& arguments, CommandEnvironment& environment)
{
    // JSON is chosen only when "--json" is the one argument. ["--json", "x"] is neither, so it
    // fails and names "--json" as the unexpected argument.
    const bool json = arguments == QStringList{QStringLiteral("--json")};
    if (!json && !arguments.isEmpty()) {
        throw UsageError{QStringLiteral("Unexpected argument \"%1\".").arg(arguments.first())};
    }
    const QList<WidgetInfo> widgets = brenvoWidgetInfos();
    if (json) {
        QJsonArray array;
        for (const WidgetInfo& widget : widgets) {
            array.append(QJsonObject{
                {QStringLiteral("kind"), widget.kind},
                {QStringLiteral("displayName"), widget.displayName},
                {QStringLiteral("description"), widget.description},
                {QStringLiteral("families"), QJsonArray::fromStringList(familyNames(widget))},
            });
        }
        // The indented JSON already ends in a newline, so nothing more is written.
        environment.out << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return exitSuccess;
    }
    for (const WidgetInfo& widget : widgets) {
        // For example: "KIND  Name  (small, medium)", then the description on the next line,
        // indented four spaces.
        environment.out << widget.kind << "  " << widget.displayName << "  ("
                        << familyNames(widget).join(QStringLiteral(", ")) << ")\n    " << widget.description
                        << '\n';
    }
    return exitSuccess;
}

} // namespace

WidgetsCommand listCommand()
{
    // In order: the command's name, its argument synopsis, its handler, its one-line summary, and
    // the help for its one option.
    return {QStringLiteral("list"),
            QStringLiteral("[--json]"),
            runList,
            QStringLiteral("name each widget with its display name, sizes and description"),
            {{QStringLiteral("--json"), QStringLiteral("print the list as JSON")}}};
}

} // namespace BrenvoWidgets
