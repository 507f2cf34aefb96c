/*
 * Builds the panel's icons. Each first asks the icon theme for a name and otherwise falls back to
 * a DrawnIconEngine, which wraps a drawing function and calls it at whatever size and pixel ratio
 * Qt requests. Painting into a widget goes through paint directly, while pixmaps are rendered by
 * scaledPixmap into a transparent pixmap at device resolution. The drawing functions lay out every
 * shape as fractions of the largest square centred in the target rectangle, so they scale without
 * fixed pixel sizes.
 */
#include "BrenvoShare/Panel/PanelIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <functional>

namespace BrenvoShare::PanelIcons {

namespace {

const QString applicationIconFile = QStringLiteral(":/BrenvoShare/Panel/brenvo.svg");

using Drawing = std::function<void(QPainter&, const QRectF&)>;

// An icon drawn with QPainter at whatever size and pixel ratio it is asked for.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(Drawing drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Saving and restoring keeps the antialiasing and the disabled opacity from leaking into
        // the caller's painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (mode == QIcon::Disabled) {
            painter->setOpacity(0.4);
        }
        m_drawing(*painter, QRectF(rect));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap holds device pixels but is painted in logical ones. A 16×16 request at scale
        // 2 gives a 32×32 pixmap with ratio 2, drawn into a 16×16 rectangle.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // The clone copies the function along with whatever it captured, such as the warning tint.
    QIconEngine* clone() const override { return new DrawnIconEngine(m_drawing); }

    QString key() const override { return QStringLiteral("BrenvoShare::DrawnIconEngine"); }

private:
    Drawing m_drawing;
};

QIcon drawn(Drawing drawing)
{
    // QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(drawing)));
}

// A square of side `side` centred in `rect`.
QRectF centredSquare(const QRectF& rect)
{
    // For a 20×16 rectangle the square is 16×16, moved 2 pixels in from the left.
    const qreal side = std::min(rect.width(), rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(rect.center());
    return square;
}

// The installed application icon's own drawing, so the panel shows the same icon with or without
// the theme.
void drawApplicationIcon(QPainter& painter, const QRectF& rect)
{
    // The SVG resource is loaded into a new renderer on every paint.
    QSvgRenderer renderer(applicationIconFile);
    renderer.render(&painter, centredSquare(rect));
}

// A page with a folded corner and a red band.
void drawPdfIcon(QPainter& painter, const QRectF& rect)
{
    const QRectF square = centredSquare(rect);
    const qreal s = square.width();
    const QRectF page(square.left() + s * 0.16, square.top() + s * 0.04, s * 0.68, s * 0.92);
    const qreal fold = s * 0.22;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    // At s = 16 the outline pen is max(0.75, 0.8) = 0.8 wide. The 0.75 floor takes over below s =
    // 15.
    painter.setPen(QPen(QColor(0x8A, 0x8A, 0x8A), std::max(0.75, s / 20)));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD9, 0x30, 0x25));
    const qreal inset = s * 0.12;
    painter.drawRoundedRect(QRectF(page.left() + inset, page.top() + page.height() * 0.58,
                                   page.width() - 2 * inset, page.height() * 0.22),
                            s * 0.03, s * 0.03);
}

// A filled triangle with an exclamation mark cut out.
void drawWarningIcon(QPainter& painter, const QRectF& rect, const QColor& tint)
{
    const QRectF square = centredSquare(rect);
    const qreal s = square.width();
    QPainterPath triangle;
    triangle.moveTo(square.center().x(), square.top() + s * 0.06);
    triangle.lineTo(square.right() - s * 0.02, square.bottom() - s * 0.08);
    triangle.lineTo(square.left() + s * 0.02, square.bottom() - s * 0.08);
    triangle.closeSubpath();
    // Stroking the triangle with a round-joined pen of the same tint rounds its corners.
    painter.setPen(QPen(tint, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(tint);
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal bar = s * 0.12;
    const qreal x = square.center().x() - bar / 2;
    painter.drawRoundedRect(QRectF(x, square.top() + s * 0.34, bar, s * 0.30), bar / 2, bar / 2);
    painter.drawEllipse(QRectF(x, square.top() + s * 0.70, bar, bar));
}

} // namespace

QIcon applicationIcon()
{
    return QIcon::fromTheme(QStringLiteral("brenvo"), drawn(drawApplicationIcon));
}

QIcon pdfIcon()
{
    return QIcon::fromTheme(QStringLiteral("application-pdf"), drawn(drawPdfIcon));
}

QIcon warningIcon(const QColor& orange)
{
    // The lambda captures orange by value, so the fallback keeps its tint after the caller's
    // colour is gone.
    return QIcon::fromTheme(
        QStringLiteral("dialog-warning"),
        drawn([orange](QPainter& painter, const QRectF& rect) { drawWarningIcon(painter, rect, orange); }));
}

} // namespace BrenvoShare::PanelIcons
