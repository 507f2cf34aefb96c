#pragma once

#include <Qt>
#include <QtGlobal>

namespace BrenvoShare {

// The keys the compose panel acts on. Modifiers must match exactly: Ctrl+Shift+Return,
// Ctrl+Alt+Return, Ctrl+Return with Caps Lock on and the keypad's Enter are none of these.
enum class ComposeKey {
    other,
    commandReturn, // Ctrl+Return: Add from anywhere in the panel, the text area included
    returnKey,     // Return: the Add button's key, where the focused widget does not take it
    escape,        // Escape: the Cancel button's key
};

ComposeKey classifyComposeKey(int key, Qt::KeyboardModifiers modifiers, bool capsLockOn = false);

// Whether Caps Lock was on for a key event. Qt has no modifier for it, so it is read from the
// window system's own modifier mask, where X11 and xkb (Wayland) both keep it in bit 1.
bool isCapsLockOn(quint32 nativeModifiers);

} // namespace BrenvoShare
