#pragma once

#include "BrenvoShare/Intake/ShareDraft.h"
#include "Platform/Items/ExtensionItem.h"

#include <QList>
#include <cstdio>

namespace BrenvoShare {

// Writes the draft as --print-draft prints it, one indented JSON object: its five fields
// (documents with url, name and byteCount), then composeText and loadNotice (the notice in the
// user's language, or null). Blocks while `out` does; does not flush it.
void writeDraftJson(const ShareDraft& draft, std::FILE* out);

// Loads items, writes the draft as JSON to out, removes the loader's temporary folder and
// returns exitCompleted. Runs the application's event loop until the draft has been printed;
// needs a QCoreApplication.
int printDraft(const QList<Platform::ExtensionItem>& items, std::FILE* out);

} // namespace BrenvoShare
