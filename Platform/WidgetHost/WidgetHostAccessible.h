#pragma once

#include <QAccessibleWidget>

namespace Platform {

class WidgetHostView;

// What assistive technologies see of a widget on the desktop: a link, named by the view's
// accessible name, whose press action does what a click on the widget does.
class WidgetHostAccessible : public QAccessibleWidget
{
public:
    explicit WidgetHostAccessible(WidgetHostView* view);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Makes Qt use this interface for every WidgetHostView. Safe to call more than once.
    static void install();

private:
    WidgetHostView* view() const;
};

} // namespace Platform
