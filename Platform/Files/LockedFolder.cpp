#include "Platform/Files/LockedFolder.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FolderRemovalRegistry.h"

#include <QFile>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

namespace Platform {

namespace {

// Another process's sweep may find the new folder before it is locked and remove it. Once the
// lock is held and the folder is still there under its name, no sweep can take it any more;
// otherwise it is made again.
DirectoryHandle makeLockedFolder(const DirectoryHandle& parent, const QString& name, unsigned mode)
{
    for (int attempt = 1;; ++attempt) {
        DirectoryHandle folder = parent.createSubdirectory(name, mode);
        const int locked = ::flock(folder.descriptor(), LOCK_EX | LOCK_NB);
        const int lockError = errno;
        struct stat opened
        {};
        struct stat named
        {};
        const bool stillThere = ::fstat(folder.descriptor(), &opened) == 0 &&
                                ::fstatat(parent.descriptor(), QFile::encodeName(name).constData(), &named,
                                          AT_SYMLINK_NOFOLLOW) == 0 &&
                                opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
        if (locked == 0 && stillThere) {
            return folder;
        }
        if (attempt == 3) {
            throw SystemError(locked != 0 ? lockError : ENOENT, QStringLiteral("lock"), folder.path());
        }
    }
}

} // namespace

LockedFolder::LockedFolder(DirectoryHandle parent, const QString& name, unsigned mode)
    : LockedFolder(std::move(parent), name, mode, TerminationDeferral())
{}

LockedFolder::LockedFolder(DirectoryHandle parent, const QString& name, unsigned mode,
                           const TerminationDeferral&)
    : m_parent(std::move(parent)), m_name(name), m_folder(makeLockedFolder(m_parent, m_name, mode)),
      m_registrySlot(FolderRemovalRegistry::add(m_parent.descriptor(), QFile::encodeName(m_name).constData()))
{}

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
