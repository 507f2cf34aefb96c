/*
 * Paints a stored QIcon to fill a fixed square widget, in Disabled mode while the widget is
 * disabled. setIcon repaints it.
 */
#include "BrenvoShare/Panel/IconView.h"

#include <QPainter>

namespace BrenvoShare {

IconView::IconView(const QIcon& icon, int side, QWidget* parent) : QWidget(parent), m_icon(icon)
{
    setFixedSize(side, side);
}

void IconView::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_icon.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace BrenvoShare
