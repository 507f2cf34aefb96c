#include "BrenvoShare/Panel/BusyIndicator.h"

#include <QPainter>

namespace BrenvoShare {

namespace {

constexpr int side = 16;          // the small control size
constexpr int frameInterval = 83; // one spoke a frame: a turn a second

} // namespace

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(side, side);
    setVisible(false);
    m_timer.setInterval(frameInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokeCount;
        update();
    });
}

void BusyIndicator::startAnimation()
{
    m_timer.start();
    setVisible(true);
}

void BusyIndicator::stopAnimation()
{
    m_timer.stop();
    setVisible(false);
}

QSize BusyIndicator::sizeHint() const
{
    return QSize(side, side);
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect().center() + QPointF(0.5, 0.5));
    const qreal radius = std::min(width(), height()) / 2.0;
    QColor color = palette().color(QPalette::WindowText);
    for (int spoke = 0; spoke < spokeCount; ++spoke) {
        // The spoke at the current step is the brightest; the ones behind it fade out.
        const int age = (m_step - spoke + spokeCount) % spokeCount;
        color.setAlphaF(1.0 - 0.75 * age / (spokeCount - 1));
        painter.setPen(QPen(color, radius * 0.2, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(spoke * 360.0 / spokeCount);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.restore();
    }
}

} // namespace BrenvoShare
