#pragma once

#include "Platform/Files/DirectoryHandle.h"
#include "Platform/Files/TerminationSignals.h"

#include <QString>

namespace Platform {

// A folder of files that this process holds locked (flock on the folder itself) while the object
// lives, and removes with its files when it ends, or when SIGINT, SIGTERM or SIGHUP end the process
// through FolderRemovalRegistry::removeAllFromSignalHandler(). The kernel drops the lock when the
// process ends, however it ends, so a folder nobody holds locked belongs to a process that is
// gone: removeIfAbandoned() takes it. Whether a folder is abandoned is decided by the lock alone,
// never by its age.
class LockedFolder
{
public:
    // Makes the folder `name` in `parent` with exactly `mode` and locks it; EEXIST when the name
    // is taken. Making, locking and noting the folder for removal is one step that no
    // removeIfAbandoned() in `parent`, in any process, can come between. Throws
    // Platform::SystemError.
    LockedFolder(DirectoryHandle parent, const QString& name, unsigned mode);
    ~LockedFolder();

    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    const DirectoryHandle& folder() const { return m_folder; }
    const DirectoryHandle& parent() const { return m_parent; }
    const QString& path() const { return m_folder.path(); }

    // Removes the folder with its files; ignores every error. Later calls do nothing.
    void remove() noexcept;

    // Removes the folder `name` in `parent` with everything in it when nobody holds it locked,
    // holding `parent` locked exclusively meanwhile (waiting while folders are being made in it).
    // Returns whether it was removed; ignores every error (a file, or a folder that is in use or
    // gone, is left as it is).
    static bool removeIfAbandoned(const DirectoryHandle& parent, const QString& name) noexcept;

private:
    // A terminating signal between making the folder and noting it for removal would leave it
    // behind: the deferral, alive for the whole of this constructor, holds such a signal back.
    LockedFolder(DirectoryHandle parent, const QString& name, unsigned mode, const TerminationDeferral&);

    // Makes, locks and notes the folder, holding `m_parent` locked shared meanwhile.
    DirectoryHandle makeAndRegister(unsigned mode);

    DirectoryHandle m_parent;
    QString m_name;
    int m_registrySlot = -1; // set while m_folder is made
    DirectoryHandle m_folder;
    bool m_removed = false;
};

} // namespace Platform
