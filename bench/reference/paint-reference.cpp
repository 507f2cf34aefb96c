// The yardstick for `brenvo-widgets render --scale 2`: the least a Qt program does to draw the two
// widgets' pictures offscreen and save them with Qt's own PNG writer. The garden (728 x 340
// pixels: a background, 112 rounded rectangles, a flame and two texts) and the streak (340 x 340:
// a background, a flame and two texts), in the fonts the widgets use.
//   paint-reference FOLDER   (run with QT_QPA_PLATFORM=offscreen)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(236, 236, 236));
    return image;
}

void text(QPainter& painter, QPointF at, int size, QColor color, const QString& words)
{
    painter.setPen(color);
    painter.setFont(QFont(QStringLiteral("Inter"), size, QFont::DemiBold));
    painter.drawText(at, words);
}

void flame(QPainter& painter, QPointF at, int size)
{
    painter.setPen(QColor(9, 103, 216));
    painter.setFont(QFont(QStringLiteral("Material Icons"), size));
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

    QImage garden = canvas(728, 340);
    {
        QPainter painter(&garden);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(2, 2);
        painter.setPen(Qt::NoPen);
        for (int column = 0; column < 16; ++column) {
            for (int row = 0; row < 7; ++row) {
                painter.setBrush(QColor(9, 103, 216, 40 + 20 * ((column + row) % 5)));
                painter.drawRoundedRect(QRectF(48 + column * 17, 38 + row * 17, 14, 14), 4, 4);
            }
        }
        flame(painter, QPointF(16, 30), 12);
        text(painter, QPointF(34, 29), 10, QColor(24, 27, 31), QStringLiteral("6-day streak"));
        text(painter, QPointF(306, 29), 10, QColor(7, 84, 182), QStringLiteral("12 due"));
    }
    QImage streak = canvas(340, 340);
    {
        QPainter painter(&streak);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(2, 2);
        flame(painter, QPointF(16, 32), 12);
        text(painter, QPointF(38, 30), 10, QColor(104, 113, 123), QStringLiteral("6-day streak"));
        text(painter, QPointF(16, 148), 26, QColor(24, 27, 31), QStringLiteral("12 due"));
    }
    return garden.save(folder + QStringLiteral("/BrenvoGarden.png"), "PNG") &&
                   streak.save(folder + QStringLiteral("/BrenvoStreak.png"), "PNG")
               ? 0
               : 1;
}
