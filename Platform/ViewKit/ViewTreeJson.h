#pragma once

#include "Platform/ViewKit/LaidOutNode.h"

#include <QJsonObject>

namespace Platform {

// The laid-out tree as JSON, for tools and tests. Every node has "type" (viewKindNames),
// "frame" {x, y, width, height} in points in the widget's coordinates, and "children" (possibly
// empty). Where they apply:
//   text, label:      "text" (as shown: truncated, wrapped lines joined with "\n"),
//                     "font" {size, weight, monospacedDigits} as declared, "scaleFactor" (the
//                     shrink applied to fit, 1 when none), "color", "opacity"; a label also has
//                     "symbol" and its image and text as children
//   image:            "symbol", "font", "color", "opacity"
//   roundedRectangle: "cornerRadius", "cornerStyle" ("continuous"/"circular"), "color", "opacity"
//   any node:         "background" {color, opacity}, "accessibilityElement" ("ignore", "combine"
//                     or "contain"), "accessibilityLabel", "accessibilityHidden" (only when true),
//                     "link"
// Colours are "#RRGGBB" resolved in the appearance laid out for; "opacity" is the colour's alpha.
QJsonObject treeJson(const LaidOutNode& root);

} // namespace Platform
