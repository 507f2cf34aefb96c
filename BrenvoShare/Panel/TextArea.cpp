/*
 * Paints a rounded, bordered background behind one content widget and keeps an optional overlay
 * pinned at an offset from the leading top corner. The content goes into a zero-margin vertical
 * layout. The overlay is a child outside that layout, raised above the content and placed again on
 * resize and on layout-direction change.
 */
#include "BrenvoShare/Panel/TextArea.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace BrenvoShare {

TextArea::TextArea(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void TextArea::setContent(QWidget* content)
{
    // Raised again because content added after the overlay would otherwise be stacked on top of
    // it.
    layout()->addWidget(content);
    if (m_overlay) {
        m_overlay->raise();
    }
}

void TextArea::setOverlay(QWidget* overlay, int leading, int top)
{
    m_overlay = overlay;
    m_overlayLeading = leading;
    m_overlayTop = top;
    overlay->setParent(this);
    overlay->raise();
    placeOverlay();
}

void TextArea::setColors(const QColor& border, const QColor& background)
{
    m_borderColor = border;
    m_backgroundColor = background;
    update();
}

void TextArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A hairline is at least one device pixel wide; inset by half of it so it is not clipped.
    const qreal pen = std::max(borderWidth, 1.0 / devicePixelRatioF());
    const QRectF frame = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(m_borderColor, pen));
    painter.setBrush(m_backgroundColor);
    painter.drawRoundedRect(frame, cornerRadius, cornerRadius);
}

void TextArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlay();
}

void TextArea::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeOverlay();
    }
}

void TextArea::placeOverlay()
{
    if (!m_overlay) {
        return;
    }
    // Capped to the room right of and below the offset. For example, a 400-wide area with a
    // leading offset of 9 limits the overlay to 391 wide.
    m_overlay->resize(m_overlay->sizeHint().boundedTo(size() - QSize(m_overlayLeading, m_overlayTop)));
    const QRect wanted(QPoint(m_overlayLeading, m_overlayTop), m_overlay->size());
    // visualRect mirrors the rect in right-to-left, so the leading offset of 9 is then measured
    // from the right edge.
    m_overlay->setGeometry(QStyle::visualRect(layoutDirection(), rect(), wanted));
}

} // namespace BrenvoShare
