#include "BrenvoShare/Panel/PanelIcons.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// Without the theme's icon the panel draws the one that is installed as it, not a drawing of its own.
TEST(PanelIcons, TheApplicationIconsFallbackIsTheInstalledDrawing)
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    const QImage shown = PanelIcons::applicationIcon()
                             .pixmap(QSize(64, 64), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QIcon::setThemeSearchPaths(searchPaths);

    QImage installed(64, 64, QImage::Format_ARGB32_Premultiplied);
    installed.fill(Qt::transparent);
    QPainter painter(&installed);
    QSvgRenderer(QStringLiteral(BRENVO_SOURCE_DIR "/data/icons/brenvo.svg"))
        .render(&painter, QRectF(0, 0, 64, 64));
    painter.end();
    EXPECT_EQ(shown, installed);
}

} // namespace
} // namespace BrenvoShare
