#pragma once

#include "Platform/ViewKit/Font.h"
#include "Platform/ViewKit/Geometry.h"
#include "Platform/ViewKit/TextMeasurer.h"

#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace Platform {

// A text fitted into an offered size: the lines shown, the factor the font was shrunk by, and the
// size the text takes.
struct FittedText
{
    std::vector<QString> lines;
    double scaleFactor = 1;
    LineMetrics metrics; // at the shrunk size
    QSizeF size;
};

// Fits `text` into `proposal` (an unset or infinite side is unbounded). The text wraps at line-break
// opportunities into at most `lineLimit` lines (and no more than the offered height holds, but
// always at least one). When it does not fit, the font shrinks, down to `minimumScaleFactor` times
// its size; only if it still does not fit is the last line truncated with "…" (words too long for
// a line are broken first). The size is the widest line by the lines' height.
//
// Worked example with 0.5-em advances: "1234567 due" at 32 points is 176 wide; offered 138 with a
// line limit of 1 and a factor of 0.55 it shrinks to 138/176 = 0.784 and is not truncated; offered
// 80 it stops at 0.55 (96.8 wide) and shows "1234567…" (70.4 wide).
FittedText fitText(const QString& text, const Font& font, std::optional<int> lineLimit,
                   double minimumScaleFactor, ProposedSize proposal, const TextMeasurer& measurer);

// `text` shortened at a character boundary to the longest start that, followed by "…", is at most
// `width` wide; `text` itself when it fits, "" when not even "…" fits.
QString truncatedText(const QString& text, double width, const Font& font, const TextMeasurer& measurer);

} // namespace Platform
