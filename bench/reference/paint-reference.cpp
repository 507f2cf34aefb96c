// The yardstick for `brenvo-widgets render --scale 2`: the least a Qt program does to read the
// snapshot and format its texts (SnapshotFacts.h), draw the two widgets' pictures offscreen and
// save them with libpng at the widgets' encoder settings (no filter, deflate level 3, the
// resolution). The garden (728 x 340 pixels: a background, 112 rounded rectangles, a flame and two
// texts) and the streak (340 x 340: a background, a flame and two texts), in the fonts and sizes the
// widgets use (12 pt in the garden; 15, 13 and 32 pt in the streak).
//   paint-reference FOLDER   (run with QT_QPA_PLATFORM=offscreen)
#include "bench/reference/SnapshotFacts.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <png.h>
#include <vector>

namespace {

// An opaque picture as an RGB PNG file; any libpng error ends the program.
bool savePng(const QImage& image, const QString& path)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wbe");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, image.dotsPerMeterX(), image.dotsPerMeterY(), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = static_cast<png_byte>(qRed(pixels[x]));
            row[3 * x + 1] = static_cast<png_byte>(qGreen(pixels[x]));
            row[3 * x + 2] = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(236, 236, 236));
    const int dotsPerMeter = qRound(144 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// A font `points` high on the painter's point grid, whatever the canvas's resolution, as the
// widgets size theirs.
QFont fontOfSize(const QString& family, int points, QFont::Weight weight)
{
    QFont font(family);
    font.setPixelSize(points);
    font.setWeight(weight);
    return font;
}

void text(QPainter& painter, QPointF at, int size, QColor color, const QString& words)
{
    painter.setPen(color);
    painter.setFont(fontOfSize(QStringLiteral("Inter"), size, QFont::DemiBold));
    painter.drawText(at, words);
}

void flame(QPainter& painter, QPointF at, int size)
{
    painter.setPen(QColor(9, 103, 216));
    painter.setFont(fontOfSize(QStringLiteral("Material Icons"), size, QFont::Normal));
    painter.drawText(at, QString(QChar(0xEF55)));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: paint-reference FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const SnapshotFacts facts = snapshotFacts();
    const QString due = QString::number(facts.dueCount) + QStringLiteral(" due");
    const QString streakText = QString::number(facts.streak) + QStringLiteral("-day streak");

    QImage garden = canvas(728, 340);
    {
        QPainter painter(&garden);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(2, 2);
        painter.setPen(Qt::NoPen);
        // The cells where the garden's layout puts them: at fractions of a point, so that their
        // edges are antialiased on every row as the widget's are.
        const double cell = 13.926339285714286;
        const double pitch = cell + 3;
        for (int column = 0; column < 16; ++column) {
            for (int row = 0; row < 7; ++row) {
                painter.setBrush(QColor(9, 103, 216, 40 + 20 * ((column + row) % 5)));
                painter.drawRoundedRect(
                    QRectF(48.08928571428575 + column * pitch, 38.51562499999999 + row * pitch, cell, cell),
                    3.899375, 3.899375);
            }
        }
        flame(painter, QPointF(16, 30), 12);
        text(painter, QPointF(34, 29), 12, QColor(24, 27, 31), streakText);
        text(painter, QPointF(300, 29), 12, QColor(7, 84, 182), due);
    }
    QImage streak = canvas(340, 340);
    {
        QPainter painter(&streak);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(2, 2);
        flame(painter, QPointF(16, 32), 15);
        text(painter, QPointF(38, 30), 13, QColor(104, 113, 123), streakText);
        text(painter, QPointF(16, 148), 32, QColor(24, 27, 31), due);
    }
    return savePng(garden, folder + QStringLiteral("/BrenvoGarden.png")) &&
                   savePng(streak, folder + QStringLiteral("/BrenvoStreak.png"))
               ? 0
               : 1;
}
