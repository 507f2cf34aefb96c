#pragma once

#include "Platform/Files/FileOperations.h"

#include <QString>

namespace Platform {

// Folders made now whose names become durable later, when something is first published in them:
// making a folder costs no sync, so a run that ends without storing anything syncs nothing, and
// the first file stored in a new folder cannot outlive a crash that loses the folder's name.
// Noted for the whole process; safe to use from several threads at once.
namespace NewFolders {

// Makes the folder at `path` and any missing folder above it, as FileOperations::createDirectory
// does, and notes the folder above each one made, held open. Throws as createDirectory does, and
// SystemError ("open folder") when such a folder cannot be opened to be synced later. Every
// operation goes to `files`.
void create(const QString& path, unsigned mode, const FileOperations& files = FileOperations::system());

// Syncs every folder noted so far through `files` (whichever FileOperations noted it, which may be
// gone), so the names of the folders made in them are durable, and forgets it; until it returns,
// any other caller waits. Needs no access to their paths. Throws Platform::SystemError ("sync" and the
// folder) when one cannot be synced; that folder and those not reached yet stay noted.
void makeDurable(const FileOperations& files = FileOperations::system());

} // namespace NewFolders

} // namespace Platform
