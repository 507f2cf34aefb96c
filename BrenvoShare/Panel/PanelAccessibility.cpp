#include "BrenvoShare/Panel/PanelAccessibility.h"

#include "BrenvoShare/Panel/ShareComposeView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollArea>
#include <mutex>

namespace BrenvoShare::PanelAccessibility {

namespace {

// The panel's window: a dialog named after its title, its controls as children.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Dialog) {}
};

// The error line: an alert whose name is the message, so it is read out when it appears.
class ErrorLineAccessible : public QAccessibleWidget
{
public:
    explicit ErrorLineAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// The PDFs' rows: a list, so that a screen reader says what it is when it takes the focus.
class DocumentListAccessible : public QAccessibleWidget
{
public:
    explicit DocumentListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
};

QAccessibleInterface* panelAccessibleFactory(const QString&, QObject* object)
{
    if (auto* panel = qobject_cast<ShareComposeView*>(object)) {
        return new PanelAccessible(panel);
    }
    auto* list = qobject_cast<QScrollArea*>(object);
    if (list != nullptr && list->objectName() == u"share.documents") {
        return new DocumentListAccessible(list);
    }
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->objectName() == u"share.error") {
        return new ErrorLineAccessible(label);
    }
    return nullptr;
}

} // namespace

void install()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(panelAccessibleFactory); });
}

} // namespace BrenvoShare::PanelAccessibility
