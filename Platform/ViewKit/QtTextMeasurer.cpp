/*
 * Measures and shapes text with Qt's font machinery against a 72-dpi image, so one point is one
 * pixel. qFont turns a view font into a QFont. runs splits a text into pieces, giving each digit a
 * fixed cell when digits are monospaced. width sums those pieces and remembers the result in a
 * hash that a mutex guards and that is emptied when full. glyphRuns shapes each piece on its own
 * line at the piece's offset, so a digit's cell is the same when it is measured and when it is
 * drawn.
 */
#include "Platform/ViewKit/QtTextMeasurer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <algorithm>

namespace Platform {

namespace {

// Fonts are measured against a 72-dpi device, where a point is a pixel.
const QPaintDevice& pointDevice()
{
    // A function-local static is initialised once, even when the first calls come from several
    // threads at once, so every thread shares one device.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 dots per inch divided by 0.0254 metres per inch gives 2834.6, which rounds to 2835
        // dots per metre.
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFontMetricsF metricsOf(const Font& font)
{
    return QFontMetricsF(QtTextMeasurer::qFont(font), &pointDevice());
}

QFont::Weight qWeight(FontWeight weight)
{
    // Each weight maps to the Qt weight at the same position on the nine-step scale, so ultraLight
    // becomes Thin and thin becomes ExtraLight.
    switch (weight) {
    case FontWeight::ultraLight:
        return QFont::Thin;
    case FontWeight::thin:
        return QFont::ExtraLight;
    case FontWeight::light:
        return QFont::Light;
    case FontWeight::regular:
        return QFont::Normal;
    case FontWeight::medium:
        return QFont::Medium;
    case FontWeight::semibold:
        return QFont::DemiBold;
    case FontWeight::bold:
        return QFont::Bold;
    case FontWeight::heavy:
        return QFont::ExtraBold;
    case FontWeight::black:
        return QFont::Black;
    }
    return QFont::Normal;
}

// The advance of a text as width() gives it, measured anew.
double measuredWidth(const QString& text, const Font& font)
{
    // Without monospaced digits the text is a single run, so its advance is measured directly and
    // no runs are built.
    if (!font.monospacedDigits) {
        return metricsOf(font).horizontalAdvance(text);
    }
    // Each digit counts as the widest digit's advance: in a font where '1' is 5 wide and '0' is 7
    // wide, "10" measures 14.
    double width = 0;
    for (const QtTextMeasurer::Run& run : QtTextMeasurer::runs(text, font)) {
        width += run.advance;
    }
    return width;
}

} // namespace

const QtTextMeasurer& QtTextMeasurer::shared()
{
    static const QtTextMeasurer measurer;
    return measurer;
}

QFont QtTextMeasurer::qFont(const Font& font)
{
    // Built once; Qt tries the families in order, so the desktop's general font is used where
    // Inter is missing.
    static const QStringList families{QStringLiteral("Inter"),
                                      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    QFont qfont;
    qfont.setFamilies(families);
    // Keeps a zero or negative size from reaching QFont, which does not take point sizes at or
    // below zero.
    qfont.setPointSizeF(std::max(font.size, 0.01));
    qfont.setWeight(qWeight(font.weight));
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

std::vector<QtTextMeasurer::Run> QtTextMeasurer::runs(const QString& text, const Font& font)
{
    const QFontMetricsF metrics = metricsOf(font);
    if (!font.monospacedDigits) {
        return {Run{text, 0, metrics.horizontalAdvance(text)}};
    }
    // The cell of every digit is the widest advance among '0' to '9'.
    double digitAdvance = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        digitAdvance = std::max(digitAdvance, metrics.horizontalAdvance(QChar::fromLatin1(digit)));
    }
    std::vector<Run> runs;
    double pen = 0;
    QString pending;
    // Emits the non-digit characters gathered so far as one run at the pen and moves the pen past
    // them. It is called before each digit and once at the end, which keeps the runs in text
    // order.
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            const double advance = metrics.horizontalAdvance(pending);
            runs.push_back(Run{pending, pen, advance});
            pen += advance;
            pending.clear();
        }
    };
    // Walking UTF-16 units is exact here: each digit is a single unit, and neither half of a
    // surrogate pair is a digit, so pairs stay whole in pending.
    for (const QChar character : text) {
        if (character >= u'0' && character <= u'9') {
            flush();
            const double own = metrics.horizontalAdvance(character);
            // Centres the digit in its cell: with a widest digit of 7 and a '1' of 5, the run
            // starts 1 point after the pen and the pen moves on by 7.
            runs.push_back(Run{QString(character), pen + (digitAdvance - own) / 2, digitAdvance});
            pen += digitAdvance;
        } else {
            pending.append(character);
        }
    }
    flush();
    return runs;
}

QList<QGlyphRun> QtTextMeasurer::glyphRuns(const QString& text, const Font& font, LayoutDirection direction)
{
    // Wide enough for any line; lines are never wrapped here, only shaped.
    constexpr double unboundedWidth = 100'000;
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction == LayoutDirection::rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QList<QGlyphRun> shaped;
    for (const Run& run : runs(text, font)) {
        QTextLayout layout(run.text, qFont(font), &pointDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(unboundedWidth);
        // Placing the line at the run's x and raised by its ascent puts the glyph positions
        // relative to the baseline origin.
        line.setPosition(QPointF(run.x, -line.ascent()));
        layout.endLayout();
        shaped.append(layout.glyphRuns());
    }
    return shaped;
}

double QtTextMeasurer::width(const QString& text, const Font& font) const
{
    const MeasuredText key{text, font};
    {
        // The lock is released while measuring so that shaping does not hold up other threads; two
        // threads may then measure the same text, and the later insert overwrites an equal width.
        const std::lock_guard lock(m_widthsMutex);
        if (const auto found = m_widths.constFind(key); found != m_widths.cend()) {
            return *found;
        }
    }
    const double width = measuredWidth(text, font);
    const std::lock_guard lock(m_widthsMutex);
    // Emptying the whole cache at once, rather than evicting single entries, keeps it at no more
    // than widthLimit entries.
    if (m_widths.size() >= widthLimit) {
        m_widths.clear();
    }
    m_widths.insert(key, width);
    return width;
}

LineMetrics QtTextMeasurer::lineMetrics(const Font& font) const
{
    const QFontMetricsF metrics = metricsOf(font);
    return LineMetrics{metrics.ascent(), metrics.descent(), metrics.lineSpacing()};
}

} // namespace Platform
