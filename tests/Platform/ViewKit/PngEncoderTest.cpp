#include "Platform/ViewKit/PngEncoder.h"

#include "tests/Support/RowName.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The pixels a PNG decodes to, in one format, so that an RGB and an RGBA file can be compared.
QImage decoded(const QByteArray& png)
{
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

QByteArray qtPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// A picture as the renderer makes them: premultiplied, antialiased shapes and text over `fill`.
QImage picture(QSize size, QColor fill, int shapeAlpha)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    image.setDotsPerMeterX(5669);
    image.setDotsPerMeterY(5669);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    for (int cell = 0; cell < 12; ++cell) {
        painter.setBrush(QColor(9, 103, 216, shapeAlpha * (cell % 4 + 1) / 4));
        painter.drawRoundedRect(QRectF(4 + cell * 9.5, 20, 8, 8), 2.5, 2.5);
    }
    painter.setPen(QColor(24, 27, 31, shapeAlpha));
    painter.drawText(QPointF(4, 14), QStringLiteral("6-day streak · 12 due"));
    return image;
}

// Every alpha value with colours that unpremultiply to odd values.
QImage everyAlpha()
{
    QImage image(256, 3, QImage::Format_ARGB32_Premultiplied);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int y = 0; y < 3; ++y) {
            image.setPixel(alpha, y,
                           qPremultiply(qRgba(255 - alpha, (alpha * 7 + y * 50) % 256, 13 * y, alpha)));
        }
    }
    return image;
}

struct Row
{
    std::string name;
    std::function<QImage()> image;
    bool opaque;
};

class PngEncoderRows : public testing::TestWithParam<Row>
{};

// The pixels are those Qt's own writer keeps (the renders before this encoder), whatever the
// alpha; opaque pictures need no alpha channel; the resolution survives.
TEST_P(PngEncoderRows, DecodesToThePixelsQtsWriterKeeps)
{
    const QImage image = GetParam().image();
    const QByteArray png = encodePng(image);
    const QImage back = QImage::fromData(png, "PNG");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(decoded(png), decoded(qtPng(image)));
    EXPECT_EQ(back.hasAlphaChannel(), !GetParam().opaque);
    EXPECT_EQ(back.dotsPerMeterX(), image.dotsPerMeterX());
    EXPECT_EQ(back.dotsPerMeterY(), image.dotsPerMeterY());
}

INSTANTIATE_TEST_SUITE_P(
    Images, PngEncoderRows,
    testing::Values(Row{"OpaqueInterface",
                        [] {
                            return picture({130, 40}, QColor(236, 236, 236), 255);
                        },
                        true},
                    Row{"TranslucentShapesOnNothing",
                        [] {
                            return picture({130, 40}, Qt::transparent, 140);
                        },
                        false},
                    Row{"EveryAlphaValue", everyAlpha, false},
                    Row{"OnePixelOpaque",
                        [] {
                            return picture({1, 1}, Qt::black, 255);
                        },
                        true},
                    Row{"RgbImage",
                        [] {
                            return picture({7, 5}, Qt::red, 255).convertToFormat(QImage::Format_RGB32);
                        },
                        true}),
    Testing::RowName());

TEST(PngEncoder, GivesNothingForNoImage)
{
    EXPECT_TRUE(encodePng(QImage()).isEmpty());
}

} // namespace
