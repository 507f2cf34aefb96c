#pragma once

#include "Platform/Foundation/LockedFolder.h"

#include <QString>
#include <QtGlobal>

namespace BrenvoShare {

class LoadProgress;

// One run's private folder for the copies it takes of shared files, inside a staging area on the
// inbox's own file system, so that Add can publish a copy by linking it instead of copying it
// again. The folder ("BrenvoShare-<UUID>", mode 0700) is a Platform::LockedFolder: locked while
// this object lives, so a folder nobody holds locked belongs to a run that is gone, and sweep()
// removes it. Everything in it is made relative to its descriptor.
class StagingFolder
{
public:
    // What one copy yielded: the copy's path and its length.
    struct Copy
    {
        QString path;
        qint64 byteCount = 0;
    };

    // A new name for a folder in the area: "BrenvoShare-<UUID>".
    static QString newFolderName();

    // Makes the area (0700) and its parents where missing and the folder `name` in it (EEXIST
    // when taken). The folder above the area must be this user's and not writable by others, and
    // the area private (else EPERM), so no other user can redirect the copies. Throws
    // Platform::SystemError.
    StagingFolder(const QString& area, const QString& name);

    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return m_folder.path(); }

    // Copies the regular file at `source` (following symbolic links) into this folder as `name`,
    // mode 0600, synced to disk. At most `maxBytes` bytes are copied: a longer file yields a copy
    // of exactly `maxBytes`, which tells the caller it is too long without reading the rest.
    // Otherwise the copy must have the length the source had when it was opened: a source that
    // shrinks or grows meanwhile fails with EIO, and a failed copy leaves nothing behind. Safe
    // to call from several threads at once for different names. With `progress`, the copy's
    // length is added to it once the source is open, then the bytes every few megabytes.
    Copy copyIn(const QString& source, const QString& name, qint64 maxBytes,
                LoadProgress* progress = nullptr) const;

    // Removes this folder with everything in it; ignores every error.
    void remove() noexcept;

    // Removes every run folder in `area` that no live run holds locked. Ignores every error; an
    // area that is missing or not this user's alone is left alone.
    static void sweep(const QString& area) noexcept;

private:
    Platform::LockedFolder m_folder;
};

} // namespace BrenvoShare
