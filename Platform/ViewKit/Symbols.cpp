/*
 * Maps platform symbol names to icon-font code points and, for drawing without that font, to
 * vector outlines in a 24 x 24 box. Both lookups compare the name exactly against one of two
 * six-entry tables; a name in neither gives no code point and a rounded-square outline. Outlines
 * are built from closed polygons, ellipses filled even-odd to cut holes, and lines turned into
 * filled areas by stroking and then united.
 */
#include "Platform/ViewKit/Symbols.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <array>
#include <utility>

namespace Platform::Symbols {

namespace {

// One row of the code-point table: the platform name, matched by exact, case-sensitive comparison,
// and the glyph drawn for it.
struct Symbol
{
    const char* name;
    char32_t codePoint;
};

// The Material Icons glyphs that draw the platform's symbols.
constexpr std::array<Symbol, 6> symbols{{
    {"flame.fill", 0xEF55},                    // local_fire_department
    {"clock", 0xE8B5},                         // schedule
    {"checkmark.circle.fill", 0xE86C},         // check_circle
    {"arrow.clockwise", 0xE5D5},               // refresh
    {"arrow.up.forward.app", 0xE89E},          // open_in_new
    {"exclamationmark.triangle.fill", 0xE002}, // warning
}};

// Closes the polygon so it is one closed subpath, whether it is filled alone, added under an
// even-odd rule or united with other shapes.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Turns a line into the filled area it covers at `width`. Flat caps end that area exactly at the
// line's endpoints, and miter joins keep the frame's corners square, so the result can be united
// with other filled shapes.
QPainterPath stroked(const QPainterPath& line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(line);
}

QPainterPath flame()
{
    QPainterPath path(QPointF(12, 2));
    path.cubicTo(16, 7, 19, 10, 19, 14.5);
    path.cubicTo(19, 18.6, 15.9, 22, 12, 22);
    path.cubicTo(8.1, 22, 5, 18.6, 5, 14.5);
    path.cubicTo(5, 11.5, 6.5, 9.3, 8.2, 7.6);
    path.cubicTo(8.4, 9.6, 9.2, 11, 10.2, 11.6);
    path.cubicTo(10, 8, 10.8, 4.6, 12, 2);
    path.closeSubpath();
    return path;
}

// A ring with the hands inside it: the even-odd rule leaves the face empty and fills the hands.
QPainterPath clock()
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QPointF(12, 12), 10, 10);
    path.addEllipse(QPointF(12, 12), 8, 8);
    path.addPath(polygon({{11, 6}, {13, 6}, {13, 11}, {17, 11}, {17, 13}, {11, 13}}));
    return path;
}

QPainterPath checkmarkCircle()
{
    QPainterPath path;
    // Even-odd filling cuts the checkmark out of the disc, because a point inside both shapes is
    // covered twice.
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QPointF(12, 12), 10, 10);
    path.addPath(polygon({{10, 16.4}, {5.6, 12}, {7, 10.6}, {10, 13.6}, {17, 6.6}, {18.4, 8}}));
    return path;
}

QPainterPath arrowClockwise()
{
    QPainterPath arc;
    // Starts at 40 degrees and sweeps 290, leaving a 70-degree gap on the upper right where the
    // triangular head is united on.
    arc.arcMoveTo(QRectF(4, 4, 16, 16), 40);
    arc.arcTo(QRectF(4, 4, 16, 16), 40, 290);
    return stroked(arc, 2).united(polygon({{20, 3}, {20, 10.5}, {12.5, 10.5}}));
}

QPainterPath arrowUpForwardApp()
{
    QPainterPath frame(QPointF(11, 5));
    frame.lineTo(5, 5);
    frame.lineTo(5, 19);
    frame.lineTo(19, 19);
    frame.lineTo(19, 13);
    QPainterPath shaft(QPointF(10, 14));
    shaft.lineTo(18, 6);
    return stroked(frame, 2).united(stroked(shaft, 2)).united(polygon({{13.5, 3}, {21, 3}, {21, 10.5}}));
}

QPainterPath exclamationTriangle()
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPath(polygon({{12, 2}, {23, 21}, {1, 21}}));
    path.addRect(11, 9, 2, 6);
    path.addRect(11, 16.5, 2, 2);
    return path;
}

} // namespace

bool pointsForward(const QString& name)
{
    // Matches whole dot-separated parts: "arrow.up.forward.app" has the part "forward", but a part
    // such as "forwards" would not count.
    return name.split(QLatin1Char('.')).contains(QLatin1String("forward"));
}

std::optional<char32_t> codePoint(const QString& name)
{
    for (const Symbol& symbol : symbols) {
        if (name == QLatin1String(symbol.name)) {
            return symbol.codePoint;
        }
    }
    return std::nullopt;
}

// Lists the same six names as the code-point table. A name added there but not here draws the
// rounded square below.
QPainterPath fallbackPath(const QString& name)
{
    const std::array<std::pair<const char*, QPainterPath (*)()>, 6> outlines{{
        {"flame.fill", flame},
        {"clock", clock},
        {"checkmark.circle.fill", checkmarkCircle},
        {"arrow.clockwise", arrowClockwise},
        {"arrow.up.forward.app", arrowUpForwardApp},
        {"exclamationmark.triangle.fill", exclamationTriangle},
    }};
    for (const auto& [symbolName, outline] : outlines) {
        if (name == QLatin1String(symbolName)) {
            return outline();
        }
    }
    QPainterPath square;
    square.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
    return square;
}

QString fontFamily()
{
    return QStringLiteral("Material Icons");
}

} // namespace Platform::Symbols
