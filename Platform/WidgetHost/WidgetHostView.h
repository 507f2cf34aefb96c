#pragma once

#include "Platform/ViewKit/LaidOutNode.h"
#include "Platform/ViewKit/TextMeasurer.h"
#include "Platform/WidgetHost/WidgetHost.h"

#include <QUrl>
#include <QWidget>

namespace Platform {

// A desktop widget on screen: draws what its host shows at the family's size,
// with the rounded corners of a desktop widget, in the desktop's light or dark
// appearance (following changes of the palette), in the application's layout
// direction. The view itself draws nothing outside the widget, so what lies
// behind shows there. To assistive technologies it is a link named by the
// widget's display name and what they would read for its content, described by
// the widget's description. A click (or Return or Space while it has focus, or
// the link's press action) on a part that carries a link emits linkActivated;
// the view opens nothing itself. Does not own the host.
class WidgetHostView : public QWidget
{
    Q_OBJECT

public:
    // `measurer` (not owned) may be null: text is measured with the interface
    // fonts.
    explicit WidgetHostView(WidgetHost* host, QWidget* parent = nullptr,
                            const TextMeasurer* measurer = nullptr);

    static constexpr double cornerRadius = 20;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the widget is drawn, in the view's coordinates: centred when the view is given more
    // room than the family's size.
    QRectF widgetRect() const;

    // Whether the widget as a whole carries a link.
    bool hasLink() const { return !m_tree.link.isEmpty(); }

    // What a click on the widget's background does: emits linkActivated with the widget's link,
    // when it has one.
    void activate();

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

    WidgetHost* m_host;
    const TextMeasurer* m_measurer;
    Appearance m_appearance = Appearance::light;
    LaidOutNode m_tree;
};

} // namespace Platform
