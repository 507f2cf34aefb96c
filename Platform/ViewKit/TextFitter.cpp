/*
 * Breaks a string into lines that fit an offered size, shrinking the font and then truncating when
 * needed. fitText drives the work: attempt wraps without breaking words and checks the result
 * against the width, the line limit and the height. If that fails at full size, the smallest
 * allowed scale is tried; if that fits, a bisection finds the largest scale that fits. Otherwise
 * truncatedLines wraps with word breaking at the smallest scale and ellipsizes the last line.
 * Every width comes from the TextMeasurer and is compared with a small tolerance.
 */
#include "Platform/ViewKit/TextFitter.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Lengths within this of each other are equal: sums of advances pick up rounding.
constexpr double tolerance = 1e-9;

const QString ellipsis = QString(QChar(0x2026));

// A line as a range of the text.
struct LineRange
{
    // Offsets in UTF-16 units of the whole text; the length includes any trailing spaces, which
    // lineText trims.
    qsizetype start = 0;
    qsizetype length = 0;
};

// Drops only trailing whitespace, so the space a line breaks after adds no width; "due  " gives
// "due" and an all-space run gives "".
QString trimmedEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) {
        --end;
    }
    return text.first(end).toString();
}

// The longest start of `text` (a whole number of characters, at least one) at most `width` wide.
qsizetype longestFittingStart(QStringView text, double width, const Font& font, const TextMeasurer& measurer)
{
    // The first step moves past one grapheme before any measuring, so the result is at least one
    // grapheme even when that grapheme alone is wider than `width`. This keeps the word-breaking
    // wrap moving forward.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    graphemes.toNextBoundary();
    qsizetype best = graphemes.position();
    // Each longer prefix is measured from scratch, and the loop stops at the first that is too
    // wide.
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        if (measurer.width(text.first(end).toString(), font) > width + tolerance) {
            break;
        }
        best = end;
    }
    return best;
}

// Greedy line breaking at the text's line-break opportunities. A word wider than `width` is
// broken between characters when `breakWords` is set and overflows its line otherwise.
std::vector<LineRange> wrapLines(const QString& text, double width, bool breakWords, const Font& font,
                                 const TextMeasurer& measurer)
{
    // Invariant: `start` begins the line being built, and `lastFit` is the furthest boundary at
    // which that line still fitted (-1 for none yet). With 1-wide characters and width 3, "ab cd"
    // becomes "ab " at 3 (its measured width is 2), then "ab cd" (5) is too wide, so {0,3} closes
    // and "cd" becomes {3,2}.
    std::vector<LineRange> lines;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    qsizetype lastFit = -1;
    qsizetype boundary = breaks.toNextBoundary();
    while (boundary != -1 && boundary <= text.size() && start < text.size()) {
        const QStringView candidate = QStringView(text).sliced(start, boundary - start);
        const bool fits = measurer.width(trimmedEnd(candidate), font) <= width + tolerance;
        if (fits) {
            lastFit = boundary;
            // A mandatory break (a newline) or the end of the text closes the line at once; any
            // other fitting boundary only extends it.
            if (breaks.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak || boundary == text.size()) {
                lines.push_back({start, boundary - start});
                start = boundary;
                lastFit = -1;
            }
            boundary = breaks.toNextBoundary();
        } else if (lastFit > start) {
            lines.push_back({start, lastFit - start});
            start = lastFit;
            lastFit = -1;
        } else if (breakWords) {
            const qsizetype length = longestFittingStart(candidate, width, font, measurer);
            lines.push_back({start, length});
            start += length;
        } else {
            // Without word breaking, the overlong segment sits alone on its own line; attempt
            // later reports the overflow.
            lines.push_back({start, boundary - start});
            start = boundary;
            boundary = breaks.toNextBoundary();
        }
    }
    // Empty text never enters the loop and comes back as one empty line.
    if (lines.empty()) {
        lines.push_back({0, text.size()});
    }
    return lines;
}

// The text of a line as drawn, without the trailing spaces its range keeps.
QString lineText(const QString& text, LineRange range)
{
    return trimmedEnd(QStringView(text).sliced(range.start, range.length));
}

// A wrap without word breaks at one font size, and whether it fits.
struct Attempt
{
    std::vector<LineRange> ranges;
    bool fits = false;
};

struct Bounds
{
    double width;
    double height;
    std::optional<int> lineLimit;

    // The line limit, capped by how many whole lines the height holds, and at least 1. Height 50
    // with line height 20 gives floor(2.5) = 2. The tolerance lets a height of 60 hold 3 lines
    // even when a sum lands just under 60.
    int maxLines(double lineHeight) const
    {
        int lines = lineLimit.value_or(INT_MAX);
        if (std::isfinite(height) && lineHeight > 0) {
            const double fitting = std::floor((height + tolerance) / lineHeight);
            // The count is clamped before the cast so a huge finite height cannot overflow int. It
            // is kept at least 1 even when the height is smaller than one line.
            lines = std::min(lines, static_cast<int>(std::max(1.0, std::min(fitting, double(INT_MAX)))));
        }
        return std::max(1, lines);
    }
};

Attempt attempt(const QString& text, const Font& font, const Bounds& bounds, const TextMeasurer& measurer)
{
    Attempt result;
    result.ranges = wrapLines(text, bounds.width, false, font, measurer);
    const int maxLines = bounds.maxLines(measurer.lineMetrics(font).lineHeight);
    // The width check is needed as well as the line count, because a wrap without word breaks can
    // leave a word wider than the line.
    result.fits = std::ssize(result.ranges) <= maxLines &&
                  std::all_of(result.ranges.begin(), result.ranges.end(), [&](LineRange range) {
                      return measurer.width(lineText(text, range), font) <= bounds.width + tolerance;
                  });
    return result;
}

std::vector<QString> textsOf(const QString& text, const std::vector<LineRange>& ranges)
{
    std::vector<QString> lines;
    for (LineRange range : ranges) {
        lines.push_back(lineText(text, range));
    }
    return lines;
}

// Lines for the truncating fallback. When the word-breaking wrap exceeds the line budget, the
// first maxLines - 1 lines are kept as wrapped and the last shown line holds everything after
// them.
std::vector<QString> truncatedLines(const QString& text, const Font& font, const Bounds& bounds,
                                    const TextMeasurer& measurer)
{
    const std::vector<LineRange> ranges = wrapLines(text, bounds.width, true, font, measurer);
    const auto maxLines = static_cast<std::size_t>(bounds.maxLines(measurer.lineMetrics(font).lineHeight));
    if (ranges.size() <= maxLines) {
        return textsOf(text, ranges);
    }
    std::vector<QString> lines;
    for (std::size_t index = 0; index + 1 < maxLines; ++index) {
        lines.push_back(lineText(text, ranges[index]));
    }
    // The last line shown takes the rest of the text, truncated; a line break inside the rest is
    // shown as a space.
    QString rest = text.sliced(ranges[maxLines - 1].start);
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines.push_back(truncatedText(trimmedEnd(rest), bounds.width, font, measurer));
    return lines;
}

// The size is the widest line, measured in the scaled font, by line height times the line count,
// so an empty text is still one line tall.
FittedText finished(std::vector<QString> lines, double scaleFactor, const Font& scaledFont,
                    const TextMeasurer& measurer)
{
    FittedText fitted;
    fitted.metrics = measurer.lineMetrics(scaledFont);
    double width = 0;
    for (const QString& line : lines) {
        width = std::max(width, measurer.width(line, scaledFont));
    }
    fitted.size = QSizeF(width, fitted.metrics.lineHeight * static_cast<double>(lines.size()));
    fitted.lines = std::move(lines);
    fitted.scaleFactor = scaleFactor;
    return fitted;
}

// An unset side becomes unbounded.
double bound(std::optional<double> length)
{
    return length.value_or(infinity);
}

} // namespace

QString truncatedText(const QString& text, double width, const Font& font, const TextMeasurer& measurer)
{
    // A text that already fits is returned whole, so the loop below only has to try proper
    // prefixes (end < size).
    if (measurer.width(text, font) <= width + tolerance) {
        return text;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString best;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1 && end < text.size();
         end = graphemes.toNextBoundary()) {
        // Trailing spaces are trimmed before the ellipsis so "12 due" shortens to "12…" rather
        // than "12 …".
        const QString candidate = trimmedEnd(QStringView(text).first(end)) + ellipsis;
        if (measurer.width(candidate, font) > width + tolerance) {
            break;
        }
        best = candidate;
    }
    // Reached when even the first grapheme plus the ellipsis is too wide; the lone ellipsis is
    // used if it fits, otherwise the result stays "".
    if (best.isEmpty() && measurer.width(ellipsis, font) <= width + tolerance) {
        best = ellipsis;
    }
    return best;
}

FittedText fitText(const QString& text, const Font& font, std::optional<int> lineLimit,
                   double minimumScaleFactor, ProposedSize proposal, const TextMeasurer& measurer)
{
    // A negative offered side is treated as 0.
    const Bounds bounds{std::max(0.0, bound(proposal.width)), std::max(0.0, bound(proposal.height)),
                        lineLimit};
    // Empty text is one empty line at full size, so it still takes one line's height.
    if (text.isEmpty()) {
        return finished({QString()}, 1, font, measurer);
    }
    if (Attempt whole = attempt(text, font, bounds, measurer); whole.fits) {
        return finished(textsOf(text, whole.ranges), 1, font, measurer);
    }
    // Factors are clamped to 0..1. Only a factor strictly between 0 and 1 allows shrinking; 0 and
    // 1 both mean no shrinking.
    const double smallest = std::clamp(minimumScaleFactor, 0.0, 1.0);
    if (smallest < 1 && smallest > 0) {
        // If the text does not fit at the smallest scale, no scale in between will, so bisection
        // is skipped.
        if (Attempt shrunk = attempt(text, font.scaled(smallest), bounds, measurer); shrunk.fits) {
            // Fitting only gets easier as the font shrinks: bisect for the largest size that fits.
            double fitting = smallest;
            double tooLarge = 1;
            // `fitting` always holds a scale that fitted and `tooLarge` one that did not. With
            // 0.5: 0.75 fits, then 0.875 does not, and so on; 40 halvings narrow the gap below
            // 1e-12.
            for (int step = 0; step < 40; ++step) {
                const double middle = (fitting + tooLarge) / 2;
                if (attempt(text, font.scaled(middle), bounds, measurer).fits) {
                    fitting = middle;
                } else {
                    tooLarge = middle;
                }
            }
            const Font scaled = font.scaled(fitting);
            // The wrap is redone at the chosen scale to get its line ranges.
            return finished(textsOf(text, attempt(text, scaled, bounds, measurer).ranges), fitting, scaled,
                            measurer);
        }
    }
    // Truncation happens at the smallest allowed scale; without shrinking it happens at full size.
    const double factor = smallest > 0 ? smallest : 1;
    const Font scaled = font.scaled(factor);
    return finished(truncatedLines(text, scaled, bounds, measurer), factor, scaled, measurer);
}

} // namespace Platform
