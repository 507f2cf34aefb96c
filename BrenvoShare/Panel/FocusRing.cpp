/*
 * Draws a rounded ring in the highlight colour around one widget. It is built on QFocusFrame,
 * which places the frame around the widget and tracks it. This class only switches the frame's
 * visibility with the widget's focus and paints the ring.
 */
#include "BrenvoShare/Panel/FocusRing.h"

#include <QEvent>
#include <QPainter>

namespace BrenvoShare {

namespace {

constexpr qreal ringWidth = 2;
constexpr qreal cornerRadius = 4;

} // namespace

FocusRing::FocusRing(QWidget* widget) : QFocusFrame(widget)
{
    setWidget(widget);
    followFocus();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter runs first, so its own handling of the event is done before visibility is
    // set.
    const bool handled = QFocusFrame::eventFilter(watched, event);
    // The frame itself shows whenever its widget does; the ring only while the widget has the focus.
    if (watched == widget()) {
        followFocus();
    }
    return handled;
}

void FocusRing::followFocus()
{
    setVisible(widget() != nullptr && widget()->isVisible() && widget()->hasFocus());
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), ringWidth));
    painter.setBrush(Qt::NoBrush);
    // Insetting by half the pen width, here 1 pixel, keeps the whole 2-pixel stroke inside the
    // frame.
    const qreal inset = ringWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius,
                            cornerRadius);
}

} // namespace BrenvoShare
