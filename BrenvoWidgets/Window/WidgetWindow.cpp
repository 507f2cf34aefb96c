#include "BrenvoWidgets/Window/WidgetWindow.h"

#include "BrenvoWidgets/Window/DesktopBackdrop.h"
#include "BrenvoWidgets/Window/WindowIcon.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetHost/DesktopAppearance.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace BrenvoWidgets {

using namespace Platform;

WidgetWindow::WidgetWindow(const WidgetBundle& bundle, LinkOpener openLink, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(localizedString(QStringLiteral("Brenvo")));
    setWindowIcon(brenvoWindowIcon());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const StaticConfiguration& widget : bundle.widgets()) {
        auto* host =
            new WidgetHost(widget, widget.families().value(0, WidgetFamily::systemSmall), &Date::now, this);
        auto* view = new WidgetHostView(host, this);
        view->setObjectName(widget.kind());
        view->installEventFilter(this);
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

void WidgetWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = desktopAppearance(palette());
    DesktopBackdrop::paintWallpaper(painter, rect(), appearance);
    for (const WidgetHostView* view : m_views) {
        const QRectF widget = view->widgetRect().translated(view->pos());
        DesktopBackdrop::paintWidgetFrame(painter, widget, WidgetHostView::cornerRadius, appearance);
        if (view->hasFocus()) {
            DesktopBackdrop::paintFocusRing(painter, widget, WidgetHostView::cornerRadius, appearance);
        }
    }
}

void WidgetWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

bool WidgetWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The ring lies outside the widget, on the window's own area.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace BrenvoWidgets
