#pragma once

#include <QIcon>
#include <QWidget>

namespace BrenvoShare {

// Shows an icon at a fixed size, scaled proportionally to fit, sharp at any pixel ratio.
class IconView : public QWidget
{
    Q_OBJECT

public:
    IconView(const QIcon& icon, int side, QWidget* parent = nullptr);

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};

} // namespace BrenvoShare
