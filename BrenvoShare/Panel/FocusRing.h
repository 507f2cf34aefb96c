#pragma once

#include <QFocusFrame>

namespace BrenvoShare {

// A ring in the highlight colour around a widget that draws no focus of its own (a scroll area),
// shown while that widget has the focus. It lies outside the widget, over the room around it.
class FocusRing : public QFocusFrame
{
    Q_OBJECT

public:
    // `widget` must already be a child of the window it is shown in.
    explicit FocusRing(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followFocus();
};

} // namespace BrenvoShare
