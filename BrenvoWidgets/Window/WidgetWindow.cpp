#include "BrenvoWidgets/Window/WidgetWindow.h"

#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"
#include "BrenvoWidgets/Window/DesktopBackdrop.h"
#include "BrenvoWidgets/Window/WindowIcon.h"
#include "Platform/Localization/Localization.h"
#include "Platform/WidgetHost/DesktopAppearance.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace BrenvoWidgets {

using namespace Platform;

namespace {

// A plain top-level widget is a mere "filler" to assistive technologies; this one is the window
// that they announce by its title when the focus enters it.
QAccessibleInterface* windowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(WidgetWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

WidgetWindow::WidgetWindow(const BrenvoProvider::Dependencies& provider, LinkOpener openLink, QWidget* parent)
    : QWidget(parent), m_refresh(provider, [this](const BrenvoEntry&) { reloadHosts(); })
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setWindowTitle(localizedString(QStringLiteral("Brenvo")));
    setWindowIcon(brenvoWindowIcon());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const WidgetBundle bundle = BrenvoWidgetBundle().body(provider);
    for (const StaticConfiguration& widget : bundle.widgets()) {
        auto* host =
            new WidgetHost(widget, widget.families().value(0, WidgetFamily::systemSmall), provider.now, this);
        auto* view = new WidgetHostView(host, this);
        view->setObjectName(widget.kind());
        view->installEventFilter(this);
        connect(view, &WidgetHostView::linkActivated, this, [openLink](const QUrl& link) { openLink(link); });
        layout->addWidget(view, 0, Qt::AlignTop);
        m_hosts.push_back(host);
        m_views.push_back(view);
    }
    // Each host reloads at its own timeline's reload date; the watch adds the dates at which the
    // snapshot turns stale or expires. Its first refresh asks the hosts once more, just after its
    // own request, so at a reload date the watch comes first and the hosts it reloads do not ask
    // again a moment later.
    m_refresh.refresh();
}

void WidgetWindow::reloadAll()
{
    m_refresh.refresh();
}

void WidgetWindow::reloadHosts()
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
