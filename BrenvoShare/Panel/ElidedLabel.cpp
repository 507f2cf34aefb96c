#include "BrenvoShare/Panel/ElidedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace BrenvoShare {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    // Takes the room it is offered, so a name is shortened only when the room runs out.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ElidedLabel::displayedText() const
{
    // Measured in fractions of a pixel: rounded widths make a name that fits by a fraction look
    // too long, and the shortening takes out more than that fraction.
    const QFontMetricsF metrics(font());
    if (metrics.horizontalAdvance(m_text) <= width()) {
        return m_text;
    }
    return metrics.elidedText(m_text, Qt::ElideMiddle, width());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.horizontalAdvance(m_text)), qCeil(metrics.height()));
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(QStringLiteral("\u2026")), metrics.height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const Qt::Alignment alignment =
        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter);
    painter.drawText(rect(), int(alignment), displayedText());
}

} // namespace BrenvoShare
