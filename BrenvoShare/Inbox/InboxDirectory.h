#pragma once

#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "Platform/Files/DirectoryHandle.h"
#include "Platform/Files/FileOperations.h"

#include <QString>

namespace BrenvoShare {

// The file operations of the real file system, shared by every inbox operation.
const Platform::FileOperations& systemFileOperations();

// "Brenvo" in the per-user Application Support folder, created with its parents (each new one
// with mode 0700). Throws InboxError with the platform's error when it cannot be made, and with
// ENOTDIR when it is a symbolic link or EPERM when another user owns it or may write in it.
// Folders made here, and by inboxDirectory, become durable at the next NewFolders::makeDurable():
// whoever publishes in them calls it first.
QString fallbackDirectory(const Platform::FileOperations& files = systemFileOperations());
// The fallback folder as fallbackDirectory() makes it, opened: files in it are then reached
// through the handle, never again by path.
Platform::DirectoryHandle
openFallbackDirectory(const Platform::FileOperations& files = systemFileOperations());

// The inbox folder: in app-group mode the group container, made with its parents (mode 0700)
// when missing, otherwise, or when it cannot be made, the fallback folder. Throws like
// fallbackDirectory, also for a group container that is a link or another user's.
QString inboxDirectory(InboxStorageMode mode, const Platform::FileOperations& files = systemFileOperations());

} // namespace BrenvoShare
