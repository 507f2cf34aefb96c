#pragma once

#include "Platform/ViewKit/LaidOutNode.h"
#include "Platform/ViewKit/TextMeasurer.h"
#include "Platform/WidgetHost/WidgetHost.h"

#include <QUrl>
#include <QWidget>

namespace Platform {

// A desktop widget on screen: draws what its host shows at the family's size,
// in the desktop's light or dark appearance (following changes of the palette),
// in the application's layout direction. Its accessible name is what assistive
// technologies would read for the widget. A click (or Return or Space while it
// has focus) on a part that carries a link emits linkActivated; the view opens
// nothing itself. Does not own the host.
class WidgetHostView : public QWidget
{
    Q_OBJECT

public:
    // `measurer` (not owned) may be null: text is measured with the interface
    // fonts.
    explicit WidgetHostView(WidgetHost* host, QWidget* parent = nullptr,
                            const TextMeasurer* measurer = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The laid-out widget as last drawn.
    const LaidOutNode& tree() const { return m_tree; }
    Appearance appearance() const { return m_appearance; }

Q_SIGNALS:
    void linkActivated(const QUrl& link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout();
    QPointF widgetOrigin() const;

    WidgetHost* m_host;
    const TextMeasurer* m_measurer;
    Appearance m_appearance = Appearance::light;
    LaidOutNode m_tree;
};

} // namespace Platform
