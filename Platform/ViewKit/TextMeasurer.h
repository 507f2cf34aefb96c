#pragma once

#include "Platform/ViewKit/Font.h"

#include <QString>

namespace Platform {

// Vertical metrics of one line of a font, in points.
struct LineMetrics
{
    double ascent = 0;
    double descent = 0;
    // Distance from one baseline to the next.
    double lineHeight = 0;
};

// How wide a run of text is drawn. Layout asks only this, so tests measure with fixed metrics and
// the renderer with real fonts. Implementations must be safe to call from several threads at once.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;

    // The advance of `text` on one line in `font` (its size already scaled), honouring
    // monospaced digits.
    virtual double width(const QString& text, const Font& font) const = 0;

    virtual LineMetrics lineMetrics(const Font& font) const = 0;
};

} // namespace Platform
