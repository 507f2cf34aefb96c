#pragma once

namespace Platform {

class FileOperations;

// SQLite VFSs whose file input and output go through a FileOperations, so that a test's failing
// file operations fail SQLite's too. Each wraps a registered VFS (the base) and hands
// FileOperations::beforeDatabaseIo every open, removal and existence check of a file, and every
// read, write, truncation, sync and size of an open one, before the base does it; a throw there
// becomes the failure of that I/O for SQLite. Locks, the shared-memory index, memory maps and
// file controls go straight to the base.
namespace SeamVfs {

// The name of the VFS over the registered VFS `baseName` that asks `files`. Registered on first
// use and kept for the rest of the process: one for each FileOperations object, which must outlive
// the connections opened with it. Safe to call from several threads at once.
const char* name(const FileOperations& files, const char* baseName);

} // namespace SeamVfs

} // namespace Platform
