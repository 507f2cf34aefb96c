#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace BrenvoShare {

// The frame around the compose text: a rounded rectangle with a hairline border and a
// translucent fill, holding one content widget edge to edge and, above it, an overlay (the
// placeholder) pinned at a fixed offset from its leading and top edges.
class TextArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal borderWidth = 0.5;

    explicit TextArea(QWidget* parent = nullptr);

    // Fills the frame with `content` (reparented to it).
    void setContent(QWidget* content);

    // Places `overlay` (reparented to it) `leading` from the leading edge and `top` from the top.
    void setOverlay(QWidget* overlay, int leading, int top);

    void setColors(const QColor& border, const QColor& background);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeOverlay();

    QPointer<QWidget> m_overlay;
    int m_overlayLeading = 0;
    int m_overlayTop = 0;
    QColor m_borderColor;
    QColor m_backgroundColor;
};

} // namespace BrenvoShare
