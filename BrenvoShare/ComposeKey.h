#pragma once

#include <Qt>

namespace BrenvoShare {

// The keys the compose panel acts on. Modifiers must match exactly: Ctrl+Shift+Return,
// Ctrl+Alt+Return and the keypad's Enter are none of these.
enum class ComposeKey {
    other,
    commandReturn, // Ctrl+Return: Add from anywhere in the panel, the text area included
    returnKey,     // Return: the Add button's key, where the focused widget does not take it
    escape,        // Escape: the Cancel button's key
};

ComposeKey classifyComposeKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace BrenvoShare
