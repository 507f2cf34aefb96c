/*
 * Presents a WidgetHostView to assistive technologies as a link. Its press action, bound to Return
 * and Space, calls the view's activate. A factory registered once per process maps the view's
 * class name to this interface.
 */
#include "Platform/WidgetHost/WidgetHostAccessible.h"

#include "Platform/WidgetHost/WidgetHostView.h"

namespace Platform {

namespace {

QAccessibleInterface* widgetHostFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(WidgetHostView::staticMetaObject.className())) {
        return new WidgetHostAccessible(static_cast<WidgetHostView*>(object));
    }
    return nullptr;
}

} // namespace

WidgetHostAccessible::WidgetHostAccessible(WidgetHostView* view) : QAccessibleWidget(view, QAccessible::Link)
{}

WidgetHostView* WidgetHostAccessible::view() const
{
    return static_cast<WidgetHostView*>(widget());
}

QStringList WidgetHostAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The press action is offered only while the widget has a link, and it is listed before the
    // inherited actions.
    if (view()->hasLink()) {
        names.prepend(pressAction());
    }
    return names;
}

void WidgetHostAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        view()->activate();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList WidgetHostAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction()) {
        return {QStringLiteral("Return"), QStringLiteral("Space")};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void WidgetHostAccessible::install()
{
    // The function-local static runs the lambda only once, so the constructor of every view can
    // call install without registering the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(widgetHostFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Platform
