#include "BrenvoShare/ComposeKey.h"

namespace BrenvoShare {

ComposeKey classifyComposeKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter is Qt::Key_Enter with the keypad modifier, so it never matches Return.
    if (key == Qt::Key_Return && modifiers == Qt::ControlModifier) {
        return ComposeKey::commandReturn;
    }
    if (key == Qt::Key_Return && modifiers == Qt::NoModifier) {
        return ComposeKey::returnKey;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        return ComposeKey::escape;
    }
    return ComposeKey::other;
}

} // namespace BrenvoShare
