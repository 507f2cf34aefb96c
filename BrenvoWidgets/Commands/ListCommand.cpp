#include "BrenvoWidgets/Commands/ListCommand.h"

#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BrenvoWidgets {

using namespace Platform;

namespace {

QStringList familyNames(const StaticConfiguration& widget)
{
    QStringList names;
    for (WidgetFamily family : widget.families()) {
        names.append(WidgetFamilies::name(family));
    }
    return names;
}

int runList(const QStringList& arguments, CommandEnvironment& environment)
{
    const bool json = arguments == QStringList{QStringLiteral("--json")};
    if (!json && !arguments.isEmpty()) {
        throw UsageError{QStringLiteral("Unexpected argument \"%1\".").arg(arguments.first())};
    }
    const WidgetBundle bundle = BrenvoWidgetBundle().body(environment.provider);
    if (json) {
        QJsonArray widgets;
        for (const StaticConfiguration& widget : bundle.widgets()) {
            widgets.append(QJsonObject{
                {QStringLiteral("kind"), widget.kind()},
                {QStringLiteral("displayName"), widget.displayName()},
                {QStringLiteral("description"), widget.descriptionText()},
                {QStringLiteral("families"), QJsonArray::fromStringList(familyNames(widget))},
            });
        }
        environment.out << QJsonDocument(widgets).toJson(QJsonDocument::Indented);
        return exitSuccess;
    }
    for (const StaticConfiguration& widget : bundle.widgets()) {
        environment.out << widget.kind() << "  " << widget.displayName() << "  ("
                        << familyNames(widget).join(QStringLiteral(", ")) << ")\n    "
                        << widget.descriptionText() << '\n';
    }
    return exitSuccess;
}

} // namespace

WidgetsCommand listCommand()
{
    return {QStringLiteral("list"), QStringLiteral("[--json]"), runList};
}

} // namespace BrenvoWidgets
