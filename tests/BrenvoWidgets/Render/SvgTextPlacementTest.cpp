#include "BrenvoWidgets/Views/BrenvoWidgetBundle.h"
#include "Platform/Localization/Locale.h"
#include "Platform/ViewKit/QtTextMeasurer.h"
#include "Platform/ViewKit/ViewRenderer.h"
#include "Platform/WidgetHost/WidgetLayout.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

using namespace Platform;
using namespace Qt::StringLiterals;

constexpr double scale = 2;
constexpr double tolerance = 1 * scale; // one point, in pixels

// The lines of every text in a laid-out tree, each with the box its font gives it.
struct PlacedLine
{
    QString text;
    QRect box; // in pixels
};

void collectLines(const LaidOutNode& node, std::vector<PlacedLine>& lines)
{
    const Font font = node.font.value_or(Font::body()).scaled(node.scaleFactor);
    const LineMetrics metrics = QtTextMeasurer::shared().lineMetrics(font);
    for (const TextLine& line : node.lines) {
        // A little room on each side, for text a viewer draws wider than we do.
        const QRectF points(line.baselineOrigin.x() - 2, line.baselineOrigin.y() - metrics.ascent,
                            line.width + 4, metrics.ascent + metrics.descent);
        const QRectF pixels(points.topLeft() * scale, points.size() * scale);
        lines.push_back({line.text, pixels.toAlignedRect()});
    }
    for (const LaidOutNode& child : node.children) {
        collectLines(child, lines);
    }
}

LaidOutNode withoutTexts(LaidOutNode node)
{
    node.lines.clear();
    for (LaidOutNode& child : node.children) {
        child = withoutTexts(std::move(child));
    }
    return node;
}

// Where a picture has text: pixels that differ clearly from the same widget drawn without its texts.
struct Ink
{
    const QImage& picture;
    const QImage& background;

    bool at(int x, int y) const
    {
        const QRgb a = picture.pixel(x, y);
        const QRgb b = background.pixel(x, y);
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >
               96;
    }

    bool inColumn(int x, const QRect& box) const
    {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (at(x, y)) {
                return true;
            }
        }
        return false;
    }

    // The smallest box that holds the ink inside `box`; empty when there is none.
    QRect bounds(const QRect& box) const
    {
        QRect inked;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (at(x, y)) {
                    inked |= QRect(x, y, 1, 1);
                }
            }
        }
        return inked;
    }

    // The runs of columns without ink between the first and last inked column: the gaps between
    // words (and wide letters), as [first, last] column pairs.
    std::vector<std::pair<int, int>> gaps(const QRect& box) const
    {
        std::vector<std::pair<int, int>> found;
        const QRect inked = bounds(box);
        int start = -1;
        for (int x = inked.left(); x <= inked.right(); ++x) {
            if (!inColumn(x, box)) {
                start = start < 0 ? x : start;
            } else if (start >= 0) {
                found.emplace_back(start, x - 1);
                start = -1;
            }
        }
        return found;
    }
};

// Our SVG drawn by librsvg, the way another program (a desktop applet, an image viewer) shows it,
// with the fonts that fontconfig's `configuration` offers, or the system's.
QImage drawnByLibrsvg(const QByteArray& svg, QSize pixels, const QString& configuration)
{
    const QTemporaryDir folder(Testing::sandboxDirectory() + u"/rsvg-XXXXXX"_s);
    const QString file = Testing::writeFile(folder.filePath(u"widget.svg"_s), svg);
    QProcess rsvg;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!configuration.isEmpty()) {
        environment.insert(u"FONTCONFIG_FILE"_s, configuration);
    }
    rsvg.setProcessEnvironment(environment);
    rsvg.start(u"rsvg-convert"_s,
               {u"-w"_s, QString::number(pixels.width()), u"-h"_s, QString::number(pixels.height()), u"-o"_s,
                folder.filePath(u"widget.png"_s), file});
    if (!rsvg.waitForFinished(30'000) || rsvg.exitCode() != 0) {
        ADD_FAILURE() << rsvg.readAllStandardError().toStdString();
        return {};
    }
    return QImage(folder.filePath(u"widget.png"_s)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A fontconfig setup that offers only the DejaVu fonts: a viewer without our interface font,
// whose text would come out a little wider or narrower than ours.
QString dejaVuOnlyConfiguration(const QTemporaryDir& folder)
{
    return Testing::writeFile(
        folder.filePath(u"fonts.conf"_s),
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                       "<cachedir>%1</cachedir></fontconfig>\n")
            .arg(folder.filePath(u"cache"_s))
            .toUtf8());
}

// Another SVG renderer, with our fonts or without them, puts every line of text where our PNG has
// it (its ink within a point on every side) and keeps its words apart, in every language and
// appearance: the SVG's text must not depend on the viewer's fonts or text layout.
TEST(SvgTextPlacement, EveryViewerDrawsTheLinesWhereThePngHasThem)
{
    if (QStandardPaths::findExecutable(u"rsvg-convert"_s).isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    }
    const QTemporaryDir folder(Testing::sandboxDirectory() + u"/fonts-XXXXXX"_s);
    const std::vector<std::pair<std::string, QString>> viewers = {
        {"system fonts", QString()}, {"DejaVu only", dejaVuOnlyConfiguration(folder)}};
    // Stale, so each widget has its age line too ("23 hours ago": the age is taken from the clock).
    const Date now = Date::now();
    const WidgetSnapshot snapshot(1, 23, 6, {1, 4, 9}, now.addingSeconds(-23 * 3600));
    const BrenvoProvider::Dependencies provider{
        [snapshot] { return std::optional(snapshot); }, [now] { return now; },
        [](Date date) { return std::optional(date.addingSeconds(3600)); }};
    int gapsChecked = 0;
    for (const char* language : {"en_US", "de_DE", "es_ES", "fr_FR", "pt_BR", "ar_EG"}) {
        const Testing::ScopedEnvironment environment{{"LANG", QString::fromUtf8(language) + u".UTF-8"_s}};
        const LayoutDirection direction =
            currentLocale().isRightToLeft() ? LayoutDirection::rightToLeft : LayoutDirection::leftToRight;
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const WidgetBundle bundle = BrenvoWidgetBundle().body(provider);
            for (const StaticConfiguration& widget : bundle.widgets()) {
                const WidgetFamily family = widget.families().value(0);
                const LaidOutNode tree =
                    layoutWidget(widget.snapshot({}).content, family, {{}, appearance, direction, nullptr});
                const QSizeF size = WidgetFamilies::size(family);
                const QImage ours = renderImage(tree, size, scale);
                const QImage background = renderImage(withoutTexts(tree), size, scale);
                std::vector<PlacedLine> lines;
                collectLines(tree, lines);
                for (const auto& [viewer, configuration] : viewers) {
                    const QImage theirs = drawnByLibrsvg(renderSvg(tree, size), ours.size(), configuration);
                    ASSERT_EQ(theirs.size(), ours.size());
                    for (const PlacedLine& line : lines) {
                        SCOPED_TRACE(std::string(language) + ", " +
                                     (appearance == Appearance::dark ? "dark" : "light") + ", " +
                                     widget.kind().toStdString() + ", " + viewer + ": " +
                                     line.text.toStdString());
                        const Ink our{ours, background};
                        const Ink their{theirs, background};
                        const QRect expected = our.bounds(line.box);
                        const QRect drawn = their.bounds(line.box);
                        ASSERT_FALSE(expected.isEmpty());
                        EXPECT_LE(std::abs(drawn.left() - expected.left()), tolerance);
                        EXPECT_LE(std::abs(drawn.right() - expected.right()), tolerance);
                        EXPECT_LE(std::abs(drawn.top() - expected.top()), tolerance);
                        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), tolerance);
                        // Words stay apart: where our picture has a clear gap, theirs has one too.
                        for (const auto& [first, last] : our.gaps(line.box)) {
                            int inked = 0;
                            for (int x = first + int(tolerance); x <= last - int(tolerance); ++x) {
                                ++gapsChecked;
                                inked += their.inColumn(x, line.box) ? 1 : 0;
                            }
                            EXPECT_EQ(inked, 0) << "in the gap at columns " << first << " to " << last;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(gapsChecked, 100) << "the lines have gaps between their words to check";
}

} // namespace
} // namespace BrenvoWidgets
