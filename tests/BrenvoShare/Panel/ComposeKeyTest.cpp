/*
 * Table-drives classifyComposeKey over a key, its Qt modifiers and a Caps Lock flag, which
 * isCapsLockOn derives from the native modifier mask. The rows show that Return alone is returnKey
 * and Escape alone is escape. Ctrl with Return or keypad Enter is commandReturn. Any added Shift,
 * Alt or Meta, or Caps Lock being on, turns the key into other.
 */
#include "BrenvoShare/Panel/ComposeKey.h"

#include "tests/Support/RowName.h"

#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

struct KeyRow
{
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    ComposeKey expected;
    // Defaults to 0, so rows without a native mask run with Caps Lock off.
    quint32 nativeModifiers = 0;
};

class ComposeKeyTest : public ::testing::TestWithParam<KeyRow>
{};

TEST_P(ComposeKeyTest, Classifies)
{
    const KeyRow& row = GetParam();
    // Feeding the native mask through isCapsLockOn tests the bit reading and the classification
    // together.
    EXPECT_EQ(classifyComposeKey(row.key, row.modifiers, isCapsLockOn(row.nativeModifiers)), row.expected);
}

// KeypadModifier does not stop commandReturn, but Shift does. Keypad Enter without Ctrl is other,
// not returnKey. Only the Lock bit blocks Ctrl+Return: the Num Lock bit leaves it as
// commandReturn.
const KeyRow keyRows[] = {
    {"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, ComposeKey::commandReturn},
    {"CtrlShiftReturn", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, ComposeKey::other},
    {"CtrlAltReturn", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, ComposeKey::other},
    {"CtrlMetaReturn", Qt::Key_Return, Qt::ControlModifier | Qt::MetaModifier, ComposeKey::other},
    {"CtrlKeypadEnter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, ComposeKey::commandReturn},
    {"CtrlShiftKeypadEnter", Qt::Key_Enter, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier,
     ComposeKey::other},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, ComposeKey::other},
    {"Return", Qt::Key_Return, Qt::NoModifier, ComposeKey::returnKey},
    {"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, ComposeKey::other},
    {"AltReturn", Qt::Key_Return, Qt::AltModifier, ComposeKey::other},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, ComposeKey::escape},
    {"ShiftEscape", Qt::Key_Escape, Qt::ShiftModifier, ComposeKey::other},
    {"CtrlA", Qt::Key_A, Qt::ControlModifier, ComposeKey::other},
    // Native masks as X11 reports them: Control is bit 2, Lock (Caps Lock) bit 1, Mod2 (Num Lock) bit 4.
    {"CtrlReturnCapsLock", Qt::Key_Return, Qt::ControlModifier, ComposeKey::other, 0x4 | 0x2},
    {"CtrlReturnNumLock", Qt::Key_Return, Qt::ControlModifier, ComposeKey::commandReturn, 0x4 | 0x10},
    {"CtrlKeypadEnterCapsLock", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, ComposeKey::other,
     0x4 | 0x2},
};

INSTANTIATE_TEST_SUITE_P(Rows, ComposeKeyTest, ::testing::ValuesIn(keyRows), Testing::RowName());

} // namespace
} // namespace BrenvoShare
