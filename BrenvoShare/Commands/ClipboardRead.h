#pragma once

#include "Platform/Items/ExtensionItem.h"

namespace BrenvoShare {

// Where --clipboard and --selection take what the user copied from.
enum class ClipboardSource {
    Clipboard, // what was copied (Ctrl+C)
    Selection, // the primary selection: what was last selected
};

// The extension item of what the source holds (see Platform::extensionItemForClipboard). Reading
// needs the display and its toolkit, which brenvo-share never loads: the clipboard program beside
// the panel program reads it and ends. Blocks until it has. Throws UsageError with the sentence
// to show when there is no display or the source cannot be read.
Platform::ExtensionItem clipboardItem(ClipboardSource source);

} // namespace BrenvoShare
