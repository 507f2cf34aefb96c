// The yardstick for rendering a widget as a whole process: a minimal Qt program that paints 112
// rounded rectangles and one line of text into a 728 x 340 PNG (a medium widget at scale 2).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: paint-reference OUTPUT.png\n", stderr);
        return 2;
    }
    QImage image(728, 340, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        painter.setPen(Qt::NoPen);
        for (int column = 0; column < 16; ++column) {
            for (int row = 0; row < 7; ++row) {
                painter.setBrush(QColor(9, 103, 216, 40 + 20 * ((column + row) % 5)));
                painter.drawRoundedRect(QRectF(60 + column * 17, 40 + row * 17, 14, 14), 4, 4);
            }
        }
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Inter"), 12, QFont::DemiBold));
        painter.drawText(QPointF(16, 26), QStringLiteral("6-day streak    12 due"));
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
