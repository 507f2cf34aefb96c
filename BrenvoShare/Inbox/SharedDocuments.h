#pragma once

#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocument.h"

#include <QString>
#include <QUrl>

namespace BrenvoShare {

// "SharedDocuments" in the inbox folder, created with its parents on every call. Throws
// InboxError with the platform's error when it cannot be made.
QString sharedDocumentsDirectory(InboxStorageMode mode,
                                 const Platform::FileOperations& files = systemFileOperations());
QString sharedDocumentsDirectory();

// Where a run keeps its copies of shared files until Add: ".share-staging" in the inbox folder,
// on the same file system as SharedDocuments so a copy can be published by a link. Creates
// nothing.
QString stagingArea(InboxStorageMode mode);

// Tests the file at `source` and stores a copy named "<UUID>-<cleaned name>.pdf". Checks, in
// order, each throwing InboxError: size and kind readable (else the platform's error); a regular
// file of 1 to 52,428,800 bytes (else fileReadTooLarge, without opening it, so a FIFO or device
// never blocks); its first five bytes read (else the platform's error) and equal to "%PDF-"
// (else fileReadCorruptFile); SharedDocuments made (else the platform's error); the copy (else
// the platform's error). This run's own staging copy (a file in stagingArea()) is published by a
// link under the new name, never replacing a file; elsewhere, or where the file system refuses
// the link, a copy is written in a hidden folder ".<UUID>.partial" that this process holds
// locked, and moved to its name when complete, so no reader sees part of it and a failed copy
// leaves nothing behind. Either way the stored file is mode 0600 and
// synced before it gets its name, and the folder after.
SharedDocument saveSharedDocument(InboxStorageMode mode, const QUrl& source, const QString& name,
                                  const Platform::FileOperations& files = systemFileOperations());
SharedDocument saveSharedDocument(const QUrl& source, const QString& name);

// Removes the file at `url` if it is a direct child of SharedDocuments once ".", ".." and
// symbolic links in its folder are resolved; anything else is refused with fileReadNoPermission
// and nothing is removed. A failed removal (a file already gone) throws the platform's error.
void removeSharedDocument(InboxStorageMode mode, const QUrl& url,
                          const Platform::FileOperations& files = systemFileOperations());
void removeSharedDocument(const QUrl& url);

// Removes the hidden ".<UUID>.partial" folders in SharedDocuments that no live process holds
// locked: copies cut short by a run that died. Creates nothing; ignores every error.
void sweepPartialCopies(InboxStorageMode mode) noexcept;

} // namespace BrenvoShare
