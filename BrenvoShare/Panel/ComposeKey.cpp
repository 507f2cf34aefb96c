#include "BrenvoShare/Panel/ComposeKey.h"

namespace BrenvoShare {

ComposeKey classifyComposeKey(int key, Qt::KeyboardModifiers modifiers, bool capsLockOn)
{
    // The keypad's Enter is Qt::Key_Enter with the keypad modifier: with Ctrl it is Add as Return
    // is, alone it stays the text area's new line.
    const bool ctrlReturn = key == Qt::Key_Return && modifiers == Qt::ControlModifier;
    const bool ctrlEnter = key == Qt::Key_Enter && modifiers == (Qt::ControlModifier | Qt::KeypadModifier);
    if ((ctrlReturn || ctrlEnter) && !capsLockOn) {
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

bool isCapsLockOn(quint32 nativeModifiers)
{
    constexpr quint32 lockMask = 1U << 1;
    return (nativeModifiers & lockMask) != 0;
}

} // namespace BrenvoShare
