/*
 * Draws one hosted widget and routes input to its links. relayout runs at construction, on the
 * host's contentChanged, and on palette or direction changes. It recomputes the appearance, lays
 * the host's content out into m_tree and refreshes the accessible name. paintEvent draws that tree
 * inside a rounded clip at widgetRect. Clicks hit-test the tree with linkAt, while keys and the
 * accessible press go through activate; both end in linkActivated.
 */
#include "Platform/WidgetHost/WidgetHostView.h"

#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/WidgetHost/DesktopAppearance.h"
#include "Platform/WidgetHost/WidgetHostAccessible.h"
#include "Platform/WidgetHost/WidgetLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace Platform {

WidgetHostView::WidgetHostView(WidgetHost* host, QWidget* parent, const TextMeasurer* measurer)
    : QWidget(parent), m_host(host), m_measurer(measurer)
{
    // Installing here puts the factory in place before any accessibility query can reach this
    // view.
    WidgetHostAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    // Only the rounded widget is painted, so the view must not be treated as opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(m_host, &WidgetHost::contentChanged, this, &WidgetHostView::relayout);
    relayout();
}

QSize WidgetHostView::sizeHint() const
{
    const QSizeF size = WidgetFamilies::size(m_host->family());
    // Rounding up lets a fractional family size still fit, so 169.5 by 169.5 points gives a hint
    // of 170 by 170.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void WidgetHostView::relayout()
{
    m_appearance = desktopAppearance(palette());
    const LayoutDirection direction =
        layoutDirection() == Qt::RightToLeft ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
    m_tree = layoutWidget(m_host->content(), m_host->family(), {{}, m_appearance, direction, m_measurer});
    const StaticConfiguration& configuration = m_host->configuration();
    QStringList name{configuration.displayName(), accessibilityDescription(m_tree)};
    // Dropping empty parts means a widget with no display name or no spoken text gets no stray
    // leading or trailing ", ".
    name.removeAll(QString());
    setAccessibleName(name.join(QStringLiteral(", ")));
    setAccessibleDescription(configuration.descriptionText());
    update();
}

QRectF WidgetHostView::widgetRect() const
{
    const QSizeF size = WidgetFamilies::size(m_host->family());
    // Centres the widget and rounds the offset to whole pixels; a view 200 wide with a 170-wide
    // widget puts it at x 15.
    return {QPointF(std::round((width() - size.width()) / 2), std::round((height() - size.height()) / 2)),
            size};
}

void WidgetHostView::activate()
{
    if (hasLink()) {
        Q_EMIT linkActivated(m_tree.link);
    }
}

void WidgetHostView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF widget = widgetRect();
    QPainterPath corners;
    // The clip keeps the container background and every child inside the rounded corners.
    corners.addRoundedRect(widget, cornerRadius, cornerRadius);
    painter.setClipPath(corners);
    painter.translate(widget.topLeft());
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
        // The click is moved into the widget's coordinates first, because the tree is laid out
        // from the widget's top-left.
        const QUrl link = linkAt(m_tree, event->position() - widgetRect().topLeft());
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
    // Without a link these keys fall through to QWidget and on to the parent.
    if (activates && hasLink()) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Platform
