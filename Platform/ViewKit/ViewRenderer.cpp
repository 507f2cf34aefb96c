#include "Platform/ViewKit/ViewRenderer.h"

#include "Platform/ViewKit/PngEncoder.h"
#include "Platform/ViewKit/QtTextMeasurer.h"
#include "Platform/ViewKit/Shapes.h"
#include "Platform/ViewKit/Symbols.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgGenerator>
#include <cmath>

namespace Platform {

namespace {

QColor qColor(const ResolvedColor& color)
{
    QColor qcolor = QColor::fromRgb(color.rgb);
    qcolor.setAlphaF(static_cast<float>(std::clamp(color.opacity, 0.0, 1.0)));
    return qcolor;
}

// A glyph run's outlines, so that an SVG shows exactly these glyphs at exactly these places
// whatever fonts its viewer has.
QPainterPath glyphOutlines(const QGlyphRun& run, QPointF origin)
{
    QPainterPath outlines;
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype index = 0; index < indexes.size(); ++index) {
        outlines.addPath(font.pathForGlyph(indexes[index]).translated(origin + positions[index]));
    }
    return outlines;
}

void paintText(QPainter& painter, const LaidOutNode& node, TextDrawing drawing)
{
    const Font font = node.font.value_or(Font::body()).scaled(node.scaleFactor);
    const QColor color = qColor(node.color.value_or(ResolvedColor{}));
    painter.setPen(color);
    for (const TextLine& line : node.lines) {
        for (const QGlyphRun& run : QtTextMeasurer::glyphRuns(line.text, font, node.layoutDirection)) {
            if (drawing == TextDrawing::outlines) {
                painter.fillPath(glyphOutlines(run, line.baselineOrigin), color);
            } else {
                painter.drawGlyphRun(line.baselineOrigin, run);
            }
        }
    }
}

// The symbol's outline filling a square of side 1: the icon font's glyph when the font is there,
// else our own drawing. Outlines (not text) keep the symbol crisp at any scale and let an SVG show
// it without the font.
QPainterPath symbolOutline(const QString& name)
{
    // Glyph outlines are taken at a large whole pixel size, then scaled down.
    constexpr int designSize = 240;
    const std::optional<char32_t> codePoint = Symbols::codePoint(name);
    QFont iconFont(Symbols::fontFamily());
    iconFont.setPixelSize(designSize);
    iconFont.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(iconFont);
    QTransform unit;
    if (codePoint && QFontInfo(iconFont).family() == Symbols::fontFamily() &&
        metrics.inFontUcs4(static_cast<uint>(*codePoint))) {
        // The glyph is one em square sitting on the baseline; centre that square.
        const QString glyph = QString::fromUcs4(&*codePoint, 1);
        const double height = metrics.ascent() + metrics.descent();
        QPainterPath path;
        path.addText(QPointF((designSize - metrics.horizontalAdvance(glyph)) / 2,
                             (designSize - height) / 2 + metrics.ascent()),
                     iconFont, glyph);
        unit.scale(1.0 / designSize, 1.0 / designSize);
        return unit.map(path);
    }
    unit.scale(1.0 / 24, 1.0 / 24);
    return unit.map(Symbols::fallbackPath(name));
}

void paintSymbol(QPainter& painter, const LaidOutNode& node)
{
    const QRectF rect = node.frame;
    QTransform box;
    box.translate(node.symbolMirrored ? rect.right() : rect.x(), rect.y());
    box.scale(node.symbolMirrored ? -rect.width() : rect.width(), rect.height());
    painter.fillPath(box.map(symbolOutline(node.symbol)), qColor(node.color.value_or(ResolvedColor{})));
}

} // namespace

void paintTree(QPainter& painter, const LaidOutNode& node, TextDrawing drawing)
{
    if (node.background) {
        painter.fillRect(node.frame, qColor(*node.background));
    }
    switch (node.kind) {
    case ViewKind::text:
        paintText(painter, node, drawing);
        break;
    case ViewKind::image:
        paintSymbol(painter, node);
        break;
    case ViewKind::roundedRectangle:
        painter.fillPath(roundedRectanglePath(node.frame, node.cornerRadius, node.cornerStyle),
                         qColor(node.color.value_or(ResolvedColor{})));
        break;
    default:
        break;
    }
    for (const LaidOutNode& child : node.children) {
        paintTree(painter, child, drawing);
    }
}

QImage renderImage(const LaidOutNode& root, QSizeF size, double scale)
{
    const QSize pixels(static_cast<int>(std::ceil(size.width() * scale - 1e-9)),
                       static_cast<int>(std::ceil(size.height() * scale - 1e-9)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Points per inch are 72, so a viewer that honours the resolution shows the widget at its size.
    const int dotsPerMeter = qRound(72 * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    paintTree(painter, root);
    painter.end();
    return image;
}

QByteArray renderPng(const LaidOutNode& root, QSizeF size, double scale)
{
    return encodePng(renderImage(root, size, scale));
}

QByteArray renderSvg(const LaidOutNode& root, QSizeF size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(72);
    generator.setSize(
        QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))));
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    QPainter painter(&generator);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintTree(painter, root, TextDrawing::outlines);
    painter.end();
    return bytes;
}

} // namespace Platform
