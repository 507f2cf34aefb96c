#pragma once

#include "Platform/ViewKit/Color.h"

#include <QPalette>

namespace Platform {

// The appearance the desktop asks for. Where Qt reports the desktop's colour scheme (6.5 and
// later) that decides; otherwise a palette whose window colour is dark (lightness below half)
// means the dark appearance.
Appearance desktopAppearance(const QPalette& palette);

} // namespace Platform
