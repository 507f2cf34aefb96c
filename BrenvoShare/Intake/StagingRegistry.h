#pragma once

namespace BrenvoShare {

// The staging folders this process holds, kept where a signal handler can reach them: a fixed
// table of (area descriptor, folder name) slots written without allocation, so that
// removeAllFromSignalHandler() uses only async-signal-safe calls.
namespace StagingRegistry {

// Notes the folder `name` (at most 63 bytes) in the open folder `areaDescriptor`. Returns the
// slot, or -1 when the table is full (the folder is then left to the next start's sweep).
int add(int areaDescriptor, const char* name) noexcept;
void remove(int slot) noexcept;

// Removes every noted folder with what it holds, from a signal handler: only openat, getdents64,
// unlinkat and close. Ignores every error.
void removeAllFromSignalHandler() noexcept;

} // namespace StagingRegistry

} // namespace BrenvoShare
