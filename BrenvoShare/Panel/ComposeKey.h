#pragma once

#include <Qt>
#include <QtGlobal>

namespace BrenvoShare {

// The keys the compose panel acts on. Modifiers must match exactly: Ctrl+Shift+Return,
// Ctrl+Alt+Return, Ctrl+Return with Caps Lock on and the keypad's Enter alone are none of these.
enum class ComposeKey {
    other,
    commandReturn, // Ctrl+Return or Ctrl+keypad Enter: Add from anywhere, the text area included
    returnKey,     // Return: presses the focused button; elsewhere outside the text area it is Add
    escape,        // Escape: the Cancel button's key
};

ComposeKey classifyComposeKey(int key, Qt::KeyboardModifiers modifiers, bool capsLockOn = false);

// Whether Caps Lock was on for a key event. Qt has no modifier for it, so it is read from the
// window system's own modifier mask, where X11 and xkb (Wayland) both keep it in bit 1.
bool isCapsLockOn(quint32 nativeModifiers);

} // namespace BrenvoShare
