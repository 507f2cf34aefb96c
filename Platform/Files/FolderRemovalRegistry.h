#pragma once

namespace Platform {

// The folders this process removes should a signal end it, kept where a signal handler can reach
// them: a fixed table of (parent descriptor, folder name) slots written without allocation, so
// that removeAllFromSignalHandler() uses only async-signal-safe calls. Folders noted here hold
// files only.
namespace FolderRemovalRegistry {

// Notes the folder `name` (at most 63 bytes) in the open folder `parentDescriptor`. Returns the
// slot, or -1 when the table is full (the folder is then left to the next start's sweep).
int add(int parentDescriptor, const char* name) noexcept;
void remove(int slot) noexcept;

// Removes every noted folder with what it holds, from a signal handler: only openat, getdents64,
// unlinkat and close. Ignores every error.
void removeAllFromSignalHandler() noexcept;

} // namespace FolderRemovalRegistry

} // namespace Platform
