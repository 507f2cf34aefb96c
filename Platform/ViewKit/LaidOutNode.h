#pragma once

#include "Platform/ViewKit/Font.h"
#include "Platform/ViewKit/ViewNode.h"

#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace Platform {

// One line of a laid-out text: what is shown and where its baseline starts, in the widget's
// coordinates.
struct TextLine
{
    QString text;
    QPointF baselineOrigin;
    double width = 0;
};

// A colour resolved in the appearance it is drawn in.
struct ResolvedColor
{
    QRgb rgb = 0;       // 0xRRGGBB
    double opacity = 1; // the colour's alpha
};

// A view after layout: its kind, its frame in points in the widget's coordinates (origin top left,
// already mirrored for right-to-left), and what it draws. This is what the renderers and the
// JSON tree read.
struct LaidOutNode
{
    ViewKind kind = ViewKind::empty;
    QRectF frame;
    std::vector<LaidOutNode> children;

    // Texts and labels: the text as shown (after truncation; wrapped lines joined with '\n'),
    // its lines, the font as declared and the factor it was shrunk by to fit.
    QString text;
    std::vector<TextLine> lines;
    std::optional<Font> font;
    double scaleFactor = 1;
    // Images and labels; a symbol that points forward is mirrored in right-to-left layouts.
    QString symbol;
    bool symbolMirrored = false;
    // Rounded rectangles.
    double cornerRadius = 0;
    RoundedCornerStyle cornerStyle = RoundedCornerStyle::continuous;
    // What is drawn in: the text, symbol or shape colour.
    std::optional<ResolvedColor> color;
    std::optional<ResolvedColor> background;
    LayoutDirection layoutDirection = LayoutDirection::leftToRight;

    std::optional<AccessibilityChildBehavior> accessibilityChildren;
    std::optional<QString> accessibilityLabel;
    bool accessibilityHidden = false;
    QUrl link;
};

// The link of the innermost view under `point` that carries one, or an empty link.
QUrl linkAt(const LaidOutNode& root, QPointF point);

} // namespace Platform
