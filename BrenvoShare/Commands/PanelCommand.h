#pragma once

#include "Platform/Foundation/ExtensionItem.h"

#include <QList>

namespace BrenvoShare {

// Whether the environment names a display the panel can open on: Qt's platform chosen
// explicitly, an X display or a Wayland display.
bool hasDisplayForPanel();

// The share panel: a window sized to the compose view that loads the items and waits for Add or
// Cancel (closing the window is Cancel). Returns exitCompleted after Add, exitCancelled after
// Cancel. Needs a QApplication and runs its event loop.
//
// For the start-up benchmark only: with BRENVO_SHARE_EXIT_WHEN_SHOWN=1 in the environment the
// panel returns exitCompleted as soon as the loaded draft is on screen, storing nothing.
int runPanel(const QList<Platform::ExtensionItem>& items);

} // namespace BrenvoShare
