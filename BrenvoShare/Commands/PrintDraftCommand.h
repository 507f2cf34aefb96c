#pragma once

#include "BrenvoShare/Intake/ShareDraft.h"
#include "Platform/Foundation/ExtensionItem.h"

#include <QJsonObject>
#include <QList>
#include <cstdio>

namespace BrenvoShare {

// The draft as printed by --print-draft: its five fields (documents with url, name and
// byteCount), then composeText and loadNotice (the notice in the user's language, or null).
QJsonObject draftJson(const ShareDraft& draft);

// Loads items, writes the draft as JSON to out, removes the loader's temporary folder and
// returns exitCompleted. Runs the application's event loop until the draft has been printed;
// needs a QCoreApplication.
int printDraft(const QList<Platform::ExtensionItem>& items, std::FILE* out);

} // namespace BrenvoShare
