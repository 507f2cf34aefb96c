#include "Platform/Files/LockedFolder.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FolderRemovalRegistry.h"

#include <QFile>
#include <cerrno>
#include <sys/file.h>

namespace Platform {

namespace {

// Holds a folder locked (flock) while it lives: shared by the runs that are making folders in
// it, exclusive for a sweep. Taken through a descriptor of its own, so that threads of one
// process holding the same folder's handle do not share (and so release) each other's lock.
class FolderLock
{
public:
    FolderLock(const DirectoryHandle& folder, int operation) : m_folder(folder.reopen())
    {
        int locked = 0;
        do {
            locked = ::flock(m_folder.descriptor(), operation);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            throw SystemError(errno, QStringLiteral("lock"), folder.path());
        }
    }

private:
    DirectoryHandle m_folder;
};

} // namespace

LockedFolder::LockedFolder(DirectoryHandle parent, const QString& name, unsigned mode)
    : LockedFolder(std::move(parent), name, mode, TerminationDeferral())
{}

LockedFolder::LockedFolder(DirectoryHandle parent, const QString& name, unsigned mode,
                           const TerminationDeferral&)
    : m_parent(std::move(parent)), m_name(name), m_folder(makeAndRegister(mode))
{}

DirectoryHandle LockedFolder::makeAndRegister(unsigned mode)
{
    // Sweeps hold the parent exclusively: none can come between making the folder, locking it
    // and noting it for removal, and none sees it before it is locked.
    const FolderLock making(m_parent, LOCK_SH);
    DirectoryHandle folder = m_parent.createSubdirectory(m_name, mode);
    if (::flock(folder.descriptor(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        try {
            m_parent.removeTree(m_name);
        } catch (...) {
            // Left for a later sweep.
        }
        throw SystemError(error, QStringLiteral("lock"), folder.path());
    }
    m_registrySlot = FolderRemovalRegistry::add(m_parent.descriptor(), QFile::encodeName(m_name).constData());
    return folder;
}

LockedFolder::~LockedFolder()
{
    remove();
}

void LockedFolder::remove() noexcept
{
    if (m_removed) {
        return;
    }
    m_removed = true;
    FolderRemovalRegistry::remove(m_registrySlot);
    try {
        m_parent.removeTree(m_name);
    } catch (...) {
        // Left for a later sweep.
    }
}

bool LockedFolder::removeIfAbandoned(const DirectoryHandle& parent, const QString& name) noexcept
{
    try {
        const FolderLock sweeping(parent, LOCK_EX);
        const DirectoryHandle folder = parent.openSubdirectory(name, DirectoryRequirements::any());
        if (::flock(folder.descriptor(), LOCK_EX | LOCK_NB) != 0) {
            return false;
        }
        parent.removeTree(name);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Platform
