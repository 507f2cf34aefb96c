#pragma once

#include "Platform/Files/AtomicWriteOptions.h"
#include "Platform/Files/DirectoryHandle.h"
#include "Platform/Files/FileDescriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Platform {

// Which file a path names: another file at the same path (one that replaced it) has another identity.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What a path names, symbolic links followed: stat(2)'s file types but the link.
enum class FileKind { regularFile, folder, fifo, socket, characterDevice, blockDevice };

// Size, kind and identity of a file as stat(2) reports them (symbolic links are followed).
struct FileAttributes
{
    qint64 size = 0;
    FileKind kind = FileKind::regularFile;
    FileIdentity identity;

    friend bool operator==(const FileAttributes&, const FileAttributes&) = default;
};

// The file operations the extensions use, on the local file system: the one seam between our
// code and the files it reads and writes. Some work on absolute paths, the others in a folder
// opened as a DirectoryHandle (whose operations come here). Every operation runs synchronously
// on the calling thread and reports failure by throwing Platform::SystemError. The functions are
// virtual so that tests can make any of them fail (tests/Support/FaultyFileOperations); the base
// class is the real, stateless implementation and may be shared between threads.
//
// SQLite's database files (UserDefaults) come here through a VFS of our own (SeamVfs): their
// opening, reading, writing, syncing and removal, though not SQLite's locks and shared-memory
// index.
//
// What does not come here (scripts/check-file-seam.sh lists each place outside Platform/Files):
// - the files that Qt loads by itself (fonts, icons, translations of Qt's own, plugins, the
//   platform theme) and the program's own compiled-in resources (Entitlements);
// - loading the render module (dlopen) and starting helper programs (exec, and the search of
//   PATH for brenvo-share), which only name them;
// - the watch on the defaults suite's files (QFileSystemWatcher), which reads none;
// - descriptors that are not files: the pipe a Wayland compositor writes the clipboard into, the
//   session bus socket checked before D-Bus connects, and the O_PATH descriptors that Landlock
//   rules are made of;
// - flock() on descriptors opened here (LockedFolder, ExclusiveFileLock), and the signal
//   handler's removal of staged folders (FolderRemovalRegistry, which may only make system calls).
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // The real file operations, for code that is given none.
    static const FileOperations& system();

    // Creates the folder and any missing folders above it; new folders get newFolderMode less
    // the umask, existing ones are left as they are. Succeeds when the folder already exists,
    // also when another thread or process creates it at the same moment; fails when the path
    // or a folder above it is not a folder.
    virtual void createDirectory(const QString& path, unsigned newFolderMode = 0777) const;

    // Creates a folder that only this user may use: missing folders, the last one included, are
    // made with mode 0700. An existing last folder is accepted only if it is a real folder (not
    // a symbolic link) owned by this user with no group or other permissions, so a folder that
    // someone else planted in a shared /tmp is refused (EPERM, or ENOTDIR for a non-folder).
    // Safe to call from several threads for the same path at once: all of them succeed.
    virtual void createPrivateDirectory(const QString& path) const;

    // Opens the regular file at path for reading, following symbolic links and without waiting
    // for a FIFO's writer. Fails with EISDIR for a folder and EINVAL for any other file that is
    // not a regular one.
    virtual FileDescriptor openForReading(const QString& path) const;

    // Copies the whole of the open regular file `source`, read from its start whatever its
    // offset (which it leaves as it is), to a new file at target with mode 0600 whatever the
    // umask. Fails with EEXIST when target exists, leaving it untouched, and with EIO when the
    // source's length changes during the copy. A failed copy removes what it had written. Does
    // not sync the target to disk. Uses the kernel's copy where the file systems allow it.
    virtual void copyFile(const FileDescriptor& source, const QString& target) const;

    // Removes the file, symbolic link or folder with everything in it, following no symbolic
    // link inside it. Fails with ENOENT when nothing is at path.
    virtual void removeItem(const QString& path) const;

    virtual FileAttributes attributes(const QString& path) const;
    // Whether a file is at path that stat(2) can reach, following symbolic links (a dangling link
    // is nothing): false also when it cannot be told (EACCES, ELOOP). Throws nothing, so that the
    // usual answer, nothing there, costs no exception.
    virtual bool exists(const QString& path) const;
    // Whether a folder is at path, following symbolic links: false also when it cannot be told.
    // Asks attributes(), so a fake fails it there.
    bool isFolder(const QString& path) const;
    // Whether this process may run the file at path (access(2) with X_OK, following symbolic
    // links): false also when it cannot be told. Throws nothing, as exists().
    virtual bool canExecute(const QString& path) const;
    virtual FileAttributes attributes(const FileDescriptor& file) const;

    // The absolute path of what path names with every symbolic link, "." and ".." resolved, as
    // realpath(3) gives it. Fails when it cannot be resolved, ENOENT when something on the way
    // is missing.
    virtual QString realPath(const QString& path) const;

    // Up to maxCount bytes from the start of the file; fewer at its end. The file is opened
    // without blocking, so a FIFO with no data yields what is there instead of waiting.
    virtual QByteArray readPrefix(const QString& path, qsizetype maxCount) const;
    // The same of an open file, read from its start whatever its offset (which it leaves as it is).
    virtual QByteArray readPrefix(const FileDescriptor& file, qsizetype maxCount) const;

    // The whole file, read the same way as readPrefix.
    virtual QByteArray readFile(const QString& path) const;

    // The whole of a file that a user named, which may be a FIFO (a shell's `<(...)`): opened
    // and read as a blocking read does, waiting for the writer until it closes its end.
    virtual QByteArray readStream(const QString& path) const;
    // The same of standard input.
    virtual QByteArray readStandardInput() const;

    // Replaces the file at path with data as a whole, as DirectoryHandle::writeFileAtomically
    // does in the folder above it (found following symbolic links): a reader sees either the old
    // or the new file, and on failure the old file stays as it was. Every failure is a "write".
    virtual void writeFileAtomically(const QString& path, const QByteArray& data,
                                     AtomicWriteOptions options = {}) const;

    // Opens the existing folder at `path`. A symbolic link as the last component is refused like
    // any other non-folder (ENOTDIR), and a folder that does not meet `requirements` with EPERM.
    virtual DirectoryHandle openDirectory(const QString& path, DirectoryRequirements requirements = {}) const;
    // Opens the existing folder at `path` following symbolic links, the last component's too,
    // whatever its owner and mode: for a folder that a user named.
    virtual DirectoryHandle openDirectoryFollowingLinks(const QString& path) const;

    // The operations of DirectoryHandle, which documents them.
    virtual DirectoryHandle openSubdirectory(const DirectoryHandle& folder, const QString& name,
                                             DirectoryRequirements requirements) const;
    virtual DirectoryHandle createSubdirectory(const DirectoryHandle& folder, const QString& name,
                                               unsigned mode) const;
    virtual DirectoryHandle reopen(const DirectoryHandle& folder) const;
    virtual FileDescriptor openFile(const DirectoryHandle& folder, const QString& name, int flags,
                                    unsigned mode) const;
    virtual QByteArray readFile(const DirectoryHandle& folder, const QString& name) const;
    virtual void writeFileAtomically(const DirectoryHandle& folder, const QString& name,
                                     const QByteArray& data, AtomicWriteOptions options) const;
    virtual void rename(const DirectoryHandle& folder, const QString& name, const DirectoryHandle& target,
                        const QString& targetName, bool replace) const;
    virtual void removeFile(const DirectoryHandle& folder, const QString& name) const;
    virtual void removeTree(const DirectoryHandle& folder, const QString& name) const;
    virtual QStringList entryNames(const DirectoryHandle& folder) const;

    // fsync(2) of an open file or folder (at `path`, for messages).
    virtual void sync(const FileDescriptor& file, const QString& path) const;

    // Gives the open file `file` (at `path`, for messages) exactly `mode` and syncs it to disk.
    virtual void makeDurable(const FileDescriptor& file, const QString& path, unsigned mode) const;

    // SQLite's input and output on a database's files (the database, its WAL and journal), which
    // the defaults suite's VFS (Platform/Defaults/SeamVfs) hands here just before SQLite's own VFS
    // does it. `path` is SQLite's name of the file. The real implementation lets every one go
    // ahead at the cost of a call; one that throws SystemError fails that I/O instead, as SQLite
    // sees a failing disk (ENOSPC as a full one).
    enum class DatabaseIo { open, remove, access, read, write, truncate, sync, size };
    virtual void beforeDatabaseIo(DatabaseIo io, const char* path) const;

private:
    DirectoryHandle openAt(int parent, const QString& name, const QString& path,
                           DirectoryRequirements requirements) const;
};

} // namespace Platform
