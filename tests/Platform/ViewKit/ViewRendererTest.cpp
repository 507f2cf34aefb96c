/*
 * Checks the output rendered from laid-out views and the helpers that the renderer draws with. The
 * layouts here name no measurer, and the rendered images are inspected pixel by pixel: their size
 * and background colour, where the accent colour lands, the mirroring of symbols, the side on
 * which a cut line shows its ellipsis, and the SVG's size attributes. Separate tests cover
 * QtTextMeasurer's font family and digit widths, the icon font's code points and fallback paths,
 * and the corner styles of rounded rectangle paths.
 */
#include "Platform/ViewKit/ViewRenderer.h"

#include "Platform/ViewKit/QtTextMeasurer.h"
#include "Platform/ViewKit/Shapes.h"
#include "Platform/ViewKit/Symbols.h"
#include "Platform/ViewKit/ViewLayout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The first value is for the light appearance, the second for dark.
const Color accent(0x0967D8, 0x66A6FF);

// Padded by 16 with the window background behind it; in the light appearance that background
// renders as 0xECECEC below.
View sampleWidget()
{
    return VStack(
               HorizontalAlignment::leading, 6,
               {
                   HStack(VerticalAlignment::center, 5,
                          {Image(QStringLiteral("flame.fill")).font(Font::system(15, FontWeight::semibold)),
                           Text(QStringLiteral("6-day streak"))
                               .font(Font::system(13, FontWeight::semibold).monospacedDigit())
                               .lineLimit(1)}),
                   Spacer(),
                   Text(QStringLiteral("12 due"))
                       .font(Font::system(32, FontWeight::semibold).monospacedDigit()),
               })
        .foregroundStyle(accent)
        .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
        .padding(16)
        .background(Color::windowBackground());
}

TEST(ViewRenderer, PngHasTheWidgetSizeTimesTheScale)
{
    const QSizeF size(170, 170);
    const LaidOutNode tree = layoutView(sampleWidget(), LayoutRequest{size});
    // Each scale multiplies the 170 point side, rounded: 170, 340 and 255 pixels.
    for (const double scale : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(scale);
        QImage image;
        ASSERT_TRUE(image.loadFromData(renderPng(tree, size, scale), "PNG"));
        EXPECT_EQ(image.size(), QSize(qRound(170 * scale), qRound(170 * scale)));
        // The background is drawn edge to edge in the light appearance.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0xEC, 0xEC, 0xEC));
        // The opposite corner too, so the background covers the whole scaled image.
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0xEC, 0xEC, 0xEC));
    }
}

TEST(ViewRenderer, DrawsTextAndSymbolsInTheResolvedColour)
{
    const QSizeF size(170, 170);
    const LaidOutNode tree = layoutView(sampleWidget(), LayoutRequest{size, Appearance::dark});
    const QImage image = renderImage(tree, size, 2);
    // Counts pixels exactly equal to the dark accent inside a frame given in points, doubled to
    // pixels for scale 2; antialiased edge pixels differ and are not counted.
    const auto accentPixels = [&image](const QRectF& frame) {
        int count = 0;
        for (int y = qRound(frame.top() * 2); y < qRound(frame.bottom() * 2); ++y) {
            for (int x = qRound(frame.left() * 2); x < qRound(frame.right() * 2); ++x) {
                count += image.pixelColor(x, y) == QColor(0x66, 0xA6, 0xFF) ? 1 : 0;
            }
        }
        return count;
    };
    // Two levels below the root is the VStack, whose children are the icon row, the spacer and "12
    // due".
    const LaidOutNode& stack = tree.children[0].children[0];
    EXPECT_GT(accentPixels(stack.children[2].frame), 100);             // "12 due"
    EXPECT_GT(accentPixels(stack.children[0].children[0].frame), 100); // the flame
    // The spacer is 0 wide, so its frame is widened by 100 to the right, giving a band that must
    // contain no accent pixels.
    EXPECT_EQ(accentPixels(stack.children[1].frame.adjusted(0, 0, 100, 0)), 0);
}

TEST(ViewRenderer, RightToLeftMirrorsOnlySymbolsThatPointForward)
{
    const QSizeF size(40, 40);
    // A 40 by 40 view at scale 2 gives an 80 by 80 pixel image.
    const auto render = [&](const char* symbol, LayoutDirection direction) {
        const View image = Image(QString::fromUtf8(symbol)).font(Font::system(22)).foregroundStyle(accent);
        return renderImage(layoutView(image, LayoutRequest{size, Appearance::light, direction}), size, 2);
    };
    // The share of pixels in which two pictures clearly differ (edges may be smoothed a little
    // differently when mirrored).
    const auto difference = [](const QImage& left, const QImage& right) {
        int differing = 0;
        for (int y = 0; y < left.height(); ++y) {
            for (int x = 0; x < left.width(); ++x) {
                const QRgb a = left.pixel(x, y);
                const QRgb b = right.pixel(x, y);
                // A pixel counts only when its summed channel differences exceed 96, so small
                // changes in smoothing are ignored.
                differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                         std::abs(qBlue(a) - qBlue(b)) >
                                     96
                                 ? 1
                                 : 0;
            }
        }
        return double(differing) / (left.width() * left.height());
    };
    const QImage forward = render("arrow.up.forward.app", LayoutDirection::leftToRight);
    const QImage backward = render("arrow.up.forward.app", LayoutDirection::rightToLeft);
    // More than 2% of the picture changes when the forward arrow is drawn right to left.
    EXPECT_GT(difference(forward, backward), 0.02);
    // Flipping the left to right picture horizontally matches the right to left one within 0.5%,
    // so the symbol is mirrored and otherwise drawn the same.
    EXPECT_LT(difference(forward.mirrored(true, false), backward), 0.005);
    // The clock is not mirrored, so both directions give identical pixels.
    EXPECT_EQ(difference(render("clock", LayoutDirection::leftToRight),
                         render("clock", LayoutDirection::rightToLeft)),
              0);
}

// A cut line ends where the layout's reading direction ends, also when the text left holds only
// digits, which have no direction of their own: on the left in right to left.
TEST(ViewRenderer, TheEllipsisOfACutLineIsAtTheEndOfTheLayoutsDirection)
{
    const QSizeF size(100, 40);
    const Font font = Font::system(20);
    const View digits =
        Text(QStringLiteral("٩٢٢٣٣٧٢٣٦٨٤٧٧٨٩٢٣٧٦٤٨")).font(font).lineLimit(1).foregroundStyle(accent);
    // The ellipsis width in pixels at scale 2, taken from the shared Qt measurer.
    const double ellipsis = QtTextMeasurer::shared().width(QString(QChar(0x2026)), font) * 2;
    for (const LayoutDirection direction : {LayoutDirection::rightToLeft, LayoutDirection::leftToRight}) {
        SCOPED_TRACE(direction == LayoutDirection::rightToLeft ? "right to left" : "left to right");
        const LaidOutNode tree = layoutView(digits, LayoutRequest{size, Appearance::light, direction});
        // The line must be cut, ending in the ellipsis, before the ellipsis's position can be
        // checked.
        ASSERT_EQ(tree.lines.size(), 1U);
        ASSERT_TRUE(tree.lines[0].text.endsWith(QChar(0x2026)));
        const QImage image = renderImage(tree, size, 2);
        // The highest ink in a band of columns; the dots of "…" sit low, the digits are tall.
        const auto top = [&image](double from, double to) {
            // Scans rows from the top and returns the first one with ink in the band, or the image
            // height if the band has none.
            for (int y = 0; y < image.height(); ++y) {
                for (int x = qRound(from); x < qRound(to); ++x) {
                    if (qAlpha(image.pixel(x, y)) > 128) {
                        return y;
                    }
                }
            }
            return image.height();
        };
        // left and right bound every inked pixel; right is one past the last inked column.
        int left = image.width();
        int right = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
            }
        }
        // A row 0.3 × 20 × 2 = 12 pixels above the baseline: the ellipsis dots stay below it,
        // while the digits reach above it.
        const int lowest = qRound(tree.lines[0].baselineOrigin.y() * 2 - 0.3 * 20 * 2);
        // Bands 0.6 ellipsis widths wide at each end of the ink.
        const int atLeft = top(left, left + ellipsis * 0.6);
        const int atRight = top(right - ellipsis * 0.6, right);
        if (direction == LayoutDirection::rightToLeft) {
            // A greater row index is lower in the image, so here the ink in the left band starts
            // below the threshold.
            EXPECT_GT(atLeft, lowest) << "the ellipsis is at the left";
            EXPECT_LT(atRight, lowest);
        } else {
            EXPECT_LT(atLeft, lowest);
            EXPECT_GT(atRight, lowest) << "the ellipsis is at the right";
        }
    }
}

TEST(ViewRenderer, SvgHasTheWidgetSizeInPoints)
{
    const QSizeF size(364, 170);
    // Rendered without a scale, so the viewBox stays in points.
    const QByteArray svg = renderSvg(layoutView(sampleWidget(), LayoutRequest{size}), size);
    QXmlStreamReader reader(svg);
    ASSERT_TRUE(reader.readNextStartElement());
    ASSERT_EQ(reader.name(), QStringLiteral("svg"));
    EXPECT_EQ(reader.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 364 170"));
    // The physical size is the size in points (72 to the inch), written in millimetres.
    const auto millimetres = [&reader](const char* name) {
        QStringView value = reader.attributes().value(QString::fromLatin1(name));
        EXPECT_TRUE(value.endsWith(u"mm"));
        // The number in front of the mm suffix.
        return value.chopped(2).toDouble();
    };
    // 364 / 72 × 25.4 ≈ 128.41 millimetres, and 170 points give about 59.97.
    EXPECT_NEAR(millimetres("width"), 364 / 72.0 * 25.4, 0.01);
    EXPECT_NEAR(millimetres("height"), 170 / 72.0 * 25.4, 0.01);
    // Texts are outlines, so no viewer sets them in fonts or positions of its own.
    EXPECT_FALSE(svg.contains("<text"));
    // Paths are present instead, so the texts were drawn as outlines.
    EXPECT_TRUE(svg.contains("<path"));
}

TEST(QtTextMeasurer, UsesInterAndGivesEveryDigitTheSameAdvance)
{
    const QtTextMeasurer& measurer = QtTextMeasurer::shared();
    const Font font = Font::system(32, FontWeight::semibold);
    // The requested font resolves to the Inter family.
    EXPECT_EQ(QFontInfo(QtTextMeasurer::qFont(font)).family(), QStringLiteral("Inter"));
    // Without monospacedDigit the digits have different widths.
    EXPECT_NE(measurer.width(QStringLiteral("1111"), font), measurer.width(QStringLiteral("8888"), font));
    const Font tabular = font.monospacedDigit();
    EXPECT_DOUBLE_EQ(measurer.width(QStringLiteral("1111 due"), tabular),
                     measurer.width(QStringLiteral("8888 due"), tabular));
    // Measured in points: twice the size is twice the width.
    EXPECT_NEAR(measurer.width(QStringLiteral("due"), font.scaled(2)),
                2 * measurer.width(QStringLiteral("due"), font), 0.05);
    // The line height is bounded loosely, above the 32 point size and below 1.5 times it.
    const LineMetrics line = measurer.lineMetrics(font);
    EXPECT_GT(line.lineHeight, 32);
    EXPECT_LT(line.lineHeight, 48);
}

TEST(Symbols, EveryNamedSymbolIsAGlyphOfTheIconFont)
{
    const QFont iconFont(Symbols::fontFamily());
    // Stops unless the family really resolves to the icon font, so the glyph checks below test
    // that font and not a substitute.
    ASSERT_EQ(QFontInfo(iconFont).family(), Symbols::fontFamily());
    const QFontMetricsF metrics(iconFont);
    for (const char* name : {"flame.fill", "clock", "checkmark.circle.fill", "arrow.clockwise",
                             "arrow.up.forward.app", "exclamationmark.triangle.fill"}) {
        SCOPED_TRACE(name);
        // Each name must map to a code point for which the icon font has a glyph.
        const std::optional<char32_t> codePoint = Symbols::codePoint(QString::fromLatin1(name));
        ASSERT_TRUE(codePoint.has_value());
        EXPECT_TRUE(metrics.inFontUcs4(static_cast<uint>(*codePoint)));
        // The drawing without the font stays inside its 24-point box.
        const QRectF bounds = Symbols::fallbackPath(QString::fromLatin1(name)).boundingRect();
        EXPECT_TRUE(QRectF(0, 0, 24, 24).contains(bounds));
        // Wider than half the box, so the fallback is a real drawing and not a dot or an empty
        // path.
        EXPECT_GT(bounds.width(), 12);
    }
    // An unknown name gives no code point.
    EXPECT_FALSE(Symbols::codePoint(QStringLiteral("no.such.symbol")).has_value());
}

TEST(Shapes, ContinuousCornersFillTheRectangleButTheCorners)
{
    const QRectF rect(0, 0, 20, 20);
    for (const auto style : {RoundedCornerStyle::continuous, RoundedCornerStyle::circular}) {
        const QPainterPath path = roundedRectanglePath(rect, 5.6, style);
        // Both styles keep the path inside the rectangle and reach all of its edges.
        EXPECT_EQ(path.boundingRect(), rect);
        EXPECT_TRUE(path.contains(QPointF(10, 10)));
        EXPECT_TRUE(path.contains(QPointF(10, 0.5)));
        // Points half a unit in from two opposite corners lie outside, cut off by the 5.6 radius.
        EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));
        EXPECT_FALSE(path.contains(QPointF(19.5, 19.5)));
    }
    // A continuous corner eases in earlier: a point near the side that a circular corner still
    // covers lies outside it.
    EXPECT_TRUE(roundedRectanglePath(rect, 5.6, RoundedCornerStyle::circular).contains(QPointF(4.5, 0.15)));
    EXPECT_FALSE(
        roundedRectanglePath(rect, 5.6, RoundedCornerStyle::continuous).contains(QPointF(4.5, 0.15)));
    // A zero-width rectangle gives an empty path.
    EXPECT_TRUE(roundedRectanglePath(QRectF(0, 0, 0, 10), 2, RoundedCornerStyle::continuous).isEmpty());
}

} // namespace
