#pragma once

#include "Platform/Files/AtomicWriteOptions.h"
#include "Platform/Files/FileDescriptor.h"

#include <QString>
#include <QStringList>

namespace Platform {

class FileOperations;

// What a folder must be before a DirectoryHandle accepts it. The default fits a base folder that
// other users must not be able to change: owned by this user and writable by nobody else.
struct DirectoryRequirements
{
    bool ownedByUser = true;
    // Permission bits that must all be clear (022: no write by group or others).
    unsigned forbiddenModeBits = 022;

    // Any folder: for folders that only need to stay the same folder while in use.
    static DirectoryRequirements any() { return {false, 0}; }
};

// A folder opened once (O_DIRECTORY | O_NOFOLLOW) and then used only through its descriptor:
// files and folders in it are created, opened, renamed and removed relative to it (openat,
// mkdirat, renameat2, unlinkat), never by path. Replacing the folder or one of
// its parents by a symbolic link after it was opened therefore changes nothing, and names in it
// are single components: a name holding '/' is refused with EINVAL, as are "", "." and "..".
//
// Every operation runs synchronously on the calling thread and throws Platform::SystemError with
// errno, the operation and the path (folder path + '/' + name) it worked on. A handle may be
// used from several threads at once; it does not change after it is made.
//
// The work is done by the FileOperations that opened the handle, as are its subfolders': a test that gives
// the inbox failing file operations sees every operation in every folder that the inbox opens. A
// handle must therefore not outlive those FileOperations; releaseDescriptor() keeps the folder
// open without them.
class DirectoryHandle
{
public:
    DirectoryHandle(DirectoryHandle&&) noexcept = default;
    DirectoryHandle& operator=(DirectoryHandle&&) noexcept = default;

    const QString& path() const { return m_path; }
    int descriptor() const { return m_descriptor.get(); }
    // path() + '/' + name: for messages and for programs that need a path.
    QString filePath(const QString& name) const;

    // Opens the folder `name` in this one, as FileOperations::openDirectory() opens a path.
    DirectoryHandle openSubdirectory(const QString& name, DirectoryRequirements requirements = {}) const;
    // Makes the folder `name` with exactly `mode` and opens it; fails with EEXIST when anything
    // is there already.
    DirectoryHandle createSubdirectory(const QString& name, unsigned mode) const;
    // This folder again, on a descriptor of its own: a lock (flock) taken on it is not shared
    // with this handle's, nor with other threads' holding this handle.
    DirectoryHandle reopen() const;

    // openat(2) of `name` with `flags` plus O_NOFOLLOW and O_CLOEXEC, so a symbolic link is never
    // followed (ELOOP). `mode` applies to a file created here, less the umask.
    FileDescriptor openFile(const QString& name, int flags, unsigned mode = 0600) const;

    // The whole file `name`, opened as openFile() opens it and without blocking: a FIFO gives
    // what it holds.
    QByteArray readFile(const QString& name) const;

    // Replaces the file `name` with `data` as a whole: the bytes go to a new hidden file in this
    // folder, ".<name>.<UUID>", which is synced and renamed over `name`, and then the folder is
    // synced (both unless options say otherwise; the folder's sync may fail unreported, the new
    // file being in place). A reader sees the old file or the new one; a failure removes the
    // hidden file, leaves the old one as it was and throws with the operation "write". The modes
    // are as options say.
    void writeFileAtomically(const QString& name, const QByteArray& data,
                             AtomicWriteOptions options = {}) const;

    // Moves `name` to `targetName` in `target`. Without `replace` it never replaces (EEXIST);
    // where the file system cannot rename that way, a link and an unlink stand in for it.
    void rename(const QString& name, const DirectoryHandle& target, const QString& targetName,
                bool replace = false) const;

    // Removes the file or symbolic link `name` (never a folder: EISDIR).
    void removeFile(const QString& name) const;
    // Removes the folder `name` with everything in it, without following any symbolic link in it.
    void removeTree(const QString& name) const;

    // The names in this folder, "." and ".." left out, in no particular order.
    QStringList entryNames() const;

    // fsync(2) of the folder: makes the names created, renamed or removed in it durable.
    void sync() const;

    // Ends the handle and gives up its descriptor, still open: for keeping the folder open longer
    // than the FileOperations that opened it may live.
    FileDescriptor releaseDescriptor() &&;

private:
    friend class FileOperations;
    DirectoryHandle(FileDescriptor descriptor, QString path, const FileOperations& files);

    FileDescriptor m_descriptor;
    QString m_path;
    const FileOperations* m_files;
};

} // namespace Platform
