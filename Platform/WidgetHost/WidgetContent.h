#pragma once

#include "Platform/ViewKit/Color.h"
#include "Platform/ViewKit/View.h"

#include <optional>

namespace Platform {

// What a widget configuration's content function makes of one entry: the view, and the colour
// the host fills the whole widget with behind it (its container background).
struct WidgetContent
{
    View view;
    std::optional<Color> containerBackground;
};

// Gives `view` a container background for the widget placement: `color` fills the whole widget,
// margins included, behind the view.
inline WidgetContent containerBackground(View view, const Color& color)
{
    return WidgetContent{std::move(view), color};
}

} // namespace Platform
