#pragma once

#include "Platform/ViewKit/TextMeasurer.h"

namespace Testing {

// Text metrics that make layout numbers easy to check by hand: every character (UTF-16 unit,
// "…" included) advances half the font size, a line is 1.25 times the size high (ascent 1, descent
// 0.25). A 12-point "12 due" is 36 wide and 15 high.
class FixedTextMeasurer final : public Platform::TextMeasurer
{
public:
    double width(const QString& text, const Platform::Font& font) const override
    {
        return static_cast<double>(text.size()) * font.size * 0.5;
    }

    Platform::LineMetrics lineMetrics(const Platform::Font& font) const override
    {
        return Platform::LineMetrics{font.size, font.size * 0.25, font.size * 1.25};
    }
};

} // namespace Testing
