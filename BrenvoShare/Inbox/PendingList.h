#pragma once

#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include <QString>
#include <QStringList>

namespace BrenvoShare {

// "com.orvantel.app.share.inboxChanged": posted after every successful Add.
QString inboxChangedNotificationName();

// The pending items, oldest first. Never fails: a missing, unreadable or malformed stored list,
// or a defaults suite that cannot be opened, reads as the empty list.
QStringList loadPendingItems(InboxStorageMode mode,
                             const Platform::FileOperations& files = systemFileOperations());

// Stores the pending list with `text` appended, in one read-modify-write that concurrent appenders
// (threads or processes) cannot interleave with: a BEGIN IMMEDIATE transaction on the defaults
// suite, or an exclusive lock on "share-pending.json.lock" beside the fallback file. Throws
// InboxError: fileWriteNoPermission, carrying the platform's error that says why, when the
// defaults suite cannot be opened (a link in place of the group container, a lock held past the
// wait, a file that is not a database); the platform's error when it cannot be written;
// fileReadCorruptFile when a stored list exists but is not a list of strings, and the platform's
// error when the file exists but cannot be read (the stored list is then left as it is rather
// than replaced by a one-item list); the platform's error when the fallback folder cannot be
// made or the file cannot be written (the previous file then stays as it was).
void appendPendingItem(InboxStorageMode mode, const QString& text,
                       const Platform::FileOperations& files = systemFileOperations());

// In fallback mode, removes the new lists (".share-pending.json.<UUID>") that appends cut short
// (by SIGKILL) left beside the pending file, when the pending list's lock is free, so that no
// append is under way. Creates no folder; ignores every error; does nothing in app-group mode.
void sweepUnfinishedPendingLists(InboxStorageMode mode) noexcept;

} // namespace BrenvoShare
