#pragma once

#include "Platform/ViewKit/Geometry.h"
#include "Platform/ViewKit/TextMeasurer.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <mutex>
#include <vector>

namespace Platform {

// Text measured with the interface font: Inter (fonts-inter), else the desktop's general font.
// Sizes are in points with 1 point = 1 pixel before any scale, hinting off, so measured widths do
// not depend on the scale an image is drawn at. Needs a QGuiApplication; safe on any thread.
class QtTextMeasurer final : public TextMeasurer
{
public:
    // The process-wide measurer.
    static const QtTextMeasurer& shared();

    double width(const QString& text, const Font& font) const override;
    LineMetrics lineMetrics(const Font& font) const override;

    // The QFont for a view font.
    static QFont qFont(const Font& font);

    // A text cut into runs drawn one after the other. With monospaced digits every digit is its
    // own run centred in the widest digit's advance (Qt 6.4 cannot switch on the font's tabular
    // figures); otherwise the whole text is one run.
    struct Run
    {
        QString text;
        double x = 0;       // offset of the run's pen position from the line's start
        double advance = 0; // the space the run takes
    };
    static std::vector<Run> runs(const QString& text, const Font& font);

    // A line's glyphs as they are drawn: its runs shaped in the layout's direction (which also
    // places neutral characters such as a "…" after digits), positioned in points from the
    // line's baseline origin.
    static QList<QGlyphRun> glyphRuns(const QString& text, const Font& font, LayoutDirection direction);

private:
    struct MeasuredText
    {
        QString text;
        Font font;

        bool operator==(const MeasuredText&) const = default;
        friend size_t qHash(const MeasuredText& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.font.size, static_cast<int>(key.font.weight),
                              key.font.monospacedDigits);
        }
    };

    // Layout asks for the same texts many times (every proposal, every line-breaking pass), and
    // shaping them is most of its cost, so widths are remembered. Bounded for long-lived windows.
    static constexpr qsizetype widthLimit = 4096;
    mutable std::mutex m_widthsMutex;
    mutable QHash<MeasuredText, double> m_widths;
};

} // namespace Platform
