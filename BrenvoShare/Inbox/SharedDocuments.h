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

// Tests the file at `source` and stores a copy named "<UUID>-<cleaned name>.pdf". Checks, in
// order, each throwing InboxError: size and kind readable (else the platform's error); a regular
// file of 1 to 52,428,800 bytes (else fileReadTooLarge, without opening it, so a FIFO or device
// never blocks); its first five bytes read (else the platform's error) and equal to "%PDF-"
// (else fileReadCorruptFile); SharedDocuments made (else the platform's error); the copy (else
// the platform's error). The copy is written under a hidden name and renamed when complete, so
// no reader sees part of it; a failed copy leaves nothing behind.
SharedDocument saveSharedDocument(InboxStorageMode mode, const QUrl& source, const QString& name,
                                  const Platform::FileOperations& files = systemFileOperations());
SharedDocument saveSharedDocument(const QUrl& source, const QString& name);

// Removes the file at `url` if it is a direct child of SharedDocuments once ".", ".." and
// symbolic links in its folder are resolved; anything else is refused with fileReadNoPermission
// and nothing is removed. A failed removal (a file already gone) throws the platform's error.
void removeSharedDocument(InboxStorageMode mode, const QUrl& url,
                          const Platform::FileOperations& files = systemFileOperations());
void removeSharedDocument(const QUrl& url);

} // namespace BrenvoShare
