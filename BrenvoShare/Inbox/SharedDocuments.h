#pragma once

#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocument.h"

#include <QString>
#include <QUrl>

namespace BrenvoShare {

// "SharedDocuments" in the inbox folder, created with its parents on every call (new ones become
// durable as inboxDirectory's do). Throws InboxError with the platform's error when it cannot be
// made.
QString sharedDocumentsDirectory(InboxStorageMode mode,
                                 const Platform::FileOperations& files = systemFileOperations());

// Tests the open file `source` and stores a copy named "<UUID>-<cleaned name>.pdf". Checks, in
// order, each throwing InboxError: size and kind readable (else the platform's error); a regular
// file of 1 to 52,428,800 bytes (else fileReadTooLarge, before a byte is read); its first five
// bytes read (else the platform's error) and equal to "%PDF-" (else fileReadCorruptFile);
// SharedDocuments made (else the platform's error); the copy (else the platform's error). The
// copy is written in a hidden folder ".<UUID>.partial" that this process holds locked, and moved
// to its name when complete, so no reader sees part of it and a failed copy leaves nothing
// behind. Folders this process made and did not sync yet are synced first (else the platform's
// error), so a new SharedDocuments is durable before anything is published in it. The stored
// file is mode 0600 and synced before it gets its name, and the folder after.
SharedDocument saveSharedDocument(InboxStorageMode mode, const Platform::FileDescriptor& source,
                                  const QString& name,
                                  const Platform::FileOperations& files = systemFileOperations());
// The same for the file at `source`, which is opened only when it is a regular file (else
// fileReadTooLarge), so a FIFO or a device is never opened.
SharedDocument saveSharedDocument(InboxStorageMode mode, const QUrl& source, const QString& name,
                                  const Platform::FileOperations& files = systemFileOperations());

// Removes the file at `url` if it is a direct child of SharedDocuments once ".", ".." and
// symbolic links in its folder are resolved; anything else is refused with fileReadNoPermission
// and nothing is removed. A failed removal (a file already gone) throws the platform's error.
void removeSharedDocument(InboxStorageMode mode, const QUrl& url,
                          const Platform::FileOperations& files = systemFileOperations());

// Removes the hidden ".<UUID>.partial" folders in SharedDocuments that no live process holds
// locked: copies cut short by a run that died. Creates nothing; ignores every error.
void sweepPartialCopies(InboxStorageMode mode) noexcept;

} // namespace BrenvoShare
