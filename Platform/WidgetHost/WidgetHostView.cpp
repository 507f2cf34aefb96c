#include "Platform/WidgetHost/WidgetHostView.h"

#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/WidgetHost/DesktopAppearance.h"
#include "Platform/WidgetHost/WidgetLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace Platform {

WidgetHostView::WidgetHostView(WidgetHost* host, QWidget* parent, const TextMeasurer* measurer)
    : QWidget(parent), m_host(host), m_measurer(measurer)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(m_host, &WidgetHost::contentChanged, this, &WidgetHostView::relayout);
    relayout();
}

QSize WidgetHostView::sizeHint() const
{
    const QSizeF size = WidgetFamilies::size(m_host->family());
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void WidgetHostView::relayout()
{
    m_appearance = desktopAppearance(palette());
    const LayoutDirection direction =
        layoutDirection() == Qt::RightToLeft ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
    m_tree = layoutWidget(m_host->content(), m_host->family(), {{}, m_appearance, direction, m_measurer});
    setAccessibleName(accessibilityDescription(m_tree));
    update();
}

QPointF WidgetHostView::widgetOrigin() const
{
    // The widget keeps its family's size and sits centred when the view is given
    // more room.
    const QSizeF size = WidgetFamilies::size(m_host->family());
    return {std::round((width() - size.width()) / 2), std::round((height() - size.height()) / 2)};
}

void WidgetHostView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(widgetOrigin());
    paintTree(painter, m_tree);
}

void WidgetHostView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
        relayout();
    }
    QWidget::changeEvent(event);
}

void WidgetHostView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QUrl link = linkAt(m_tree, event->position() - widgetOrigin());
        if (!link.isEmpty()) {
            Q_EMIT linkActivated(link);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void WidgetHostView::keyPressEvent(QKeyEvent* event)
{
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (activates && !m_tree.link.isEmpty()) {
        Q_EMIT linkActivated(m_tree.link);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Platform
