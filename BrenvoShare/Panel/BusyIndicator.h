#pragma once

#include <QTimer>
#include <QWidget>

namespace BrenvoShare {

// A small spinning busy indicator: twelve spokes whose brightness turns around the centre. It is
// hidden while stopped and takes no room in a layout then.
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    void startAnimation();
    void stopAnimation();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int spokeCount = 12;

    QTimer m_timer;
    int m_step = 0;
};

} // namespace BrenvoShare
