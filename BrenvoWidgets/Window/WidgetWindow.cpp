#include "BrenvoWidgets/Window/WidgetWindow.h"

#include "Platform/Foundation/Localization.h"

#include <QHBoxLayout>

namespace BrenvoWidgets {

using namespace Platform;

WidgetWindow::WidgetWindow(const WidgetBundle& bundle, LinkOpener openLink, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(localizedString(QStringLiteral("Brenvo")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const StaticConfiguration& widget : bundle.widgets()) {
        auto* host =
            new WidgetHost(widget, widget.families().value(0, WidgetFamily::systemSmall), &Date::now, this);
        auto* view = new WidgetHostView(host, this);
        view->setObjectName(widget.kind());
        connect(view, &WidgetHostView::linkActivated, this, [openLink](const QUrl& link) { openLink(link); });
        layout->addWidget(view, 0, Qt::AlignTop);
        m_hosts.push_back(host);
        m_views.push_back(view);
    }
}

void WidgetWindow::reloadAll()
{
    for (WidgetHost* host : m_hosts) {
        host->reloadTimeline();
    }
}

} // namespace BrenvoWidgets
