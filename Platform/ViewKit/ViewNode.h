#pragma once

#include "Platform/Base/EnumNames.h"
#include "Platform/ViewKit/Color.h"
#include "Platform/ViewKit/Font.h"
#include "Platform/ViewKit/Geometry.h"

#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class View;

enum class ViewKind {
    empty,
    vstack,
    hstack,
    zstack,
    spacer,
    text,
    label,
    image,
    roundedRectangle,
    geometryReader,
    frame,
    flexibleFrame,
    padding,
};

// The kinds' type names in the view tree; both kinds of frame are a "frame".
inline constexpr auto viewKindNames = enumNames<ViewKind>({
    {ViewKind::empty, "empty"},
    {ViewKind::vstack, "vstack"},
    {ViewKind::hstack, "hstack"},
    {ViewKind::zstack, "zstack"},
    {ViewKind::spacer, "spacer"},
    {ViewKind::text, "text"},
    {ViewKind::label, "label"},
    {ViewKind::image, "image"},
    {ViewKind::roundedRectangle, "roundedRectangle"},
    {ViewKind::geometryReader, "geometryReader"},
    {ViewKind::frame, "frame"},
    {ViewKind::flexibleFrame, "frame"},
    {ViewKind::padding, "padding"},
});

enum class RoundedCornerStyle { circular, continuous };

inline constexpr auto roundedCornerStyleNames = enumNames<RoundedCornerStyle>({
    {RoundedCornerStyle::circular, "circular"},
    {RoundedCornerStyle::continuous, "continuous"},
});

// How an accessibility element treats the views inside it.
enum class AccessibilityChildBehavior {
    ignore,  // the children are not exposed one by one; the element speaks for them
    combine, // the children's texts are read as one element
    contain, // the children stay separate elements grouped under this one
};

inline constexpr auto accessibilityChildBehaviorNames = enumNames<AccessibilityChildBehavior>({
    {AccessibilityChildBehavior::ignore, "ignore"},
    {AccessibilityChildBehavior::combine, "combine"},
    {AccessibilityChildBehavior::contain, "contain"},
});

// A frame that answers within bounds (any unset bound is free); `.frame({.maxWidth = infinity})`
// takes all the width offered.
struct FlexibleFrame
{
    std::optional<double> minWidth = std::nullopt;
    std::optional<double> idealWidth = std::nullopt;
    std::optional<double> maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt;
    std::optional<double> idealHeight = std::nullopt;
    std::optional<double> maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;
};

// The data behind a View: what it is, its parameters, and the modifiers set on it. Views share
// nodes; a node never changes once a View holds it. Layout reads it; callers build views with the
// View type instead.
struct ViewNode
{
    ViewKind kind = ViewKind::empty;
    std::vector<View> children;

    // Stacks and frames.
    Alignment alignment = Alignment::center;
    std::optional<double> spacing;
    // Spacer.
    std::optional<double> minLength;
    // Text and label title; image and label symbol.
    QString text;
    QString symbol;
    // Rounded rectangle.
    double cornerRadius = 0;
    RoundedCornerStyle cornerStyle = RoundedCornerStyle::continuous;
    std::optional<Color> fill;
    // Geometry reader.
    std::function<View(QSizeF)> content;
    // Fixed frame.
    std::optional<double> width;
    std::optional<double> height;
    // Flexible frame.
    FlexibleFrame flexible;
    // Padding.
    EdgeInsets insets;

    // Environment modifiers: inherited by everything inside, unless a view inside sets its own.
    std::optional<Font> font;
    std::optional<Color> foreground;
    // Set or not; when set, a number of lines or no limit.
    std::optional<std::optional<int>> lineLimit;
    std::optional<double> minimumScaleFactor;

    std::optional<Color> background;

    std::optional<AccessibilityChildBehavior> accessibilityChildren;
    std::optional<QString> accessibilityLabel;
    bool accessibilityHidden = false;
    QUrl link;
};

} // namespace Platform
