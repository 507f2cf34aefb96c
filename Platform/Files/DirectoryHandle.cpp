/*
 * Each folder operation here is passed on, with the handle itself, to the FileOperations that made
 * the handle, which does the work relative to the handle's descriptor. The handle keeps only three
 * things: the descriptor, the path (used for messages) and a pointer to those operations. That
 * pointer is why a handle must not outlive the operations it came from.
 */
#include "Platform/Files/DirectoryHandle.h"

#include "Platform/Files/FileOperations.h"

#include <utility>

namespace Platform {

DirectoryHandle::DirectoryHandle(FileDescriptor descriptor, QString path, const FileOperations& files)
    : m_descriptor(std::move(descriptor)), m_path(std::move(path)), m_files(&files)
{}

QString DirectoryHandle::filePath(const QString& name) const
{
    // This joins the strings without checking `name`, unlike the operations, so "..", "" or a name
    // holding '/' go into the string as given.
    return m_path + u'/' + name;
}

DirectoryHandle DirectoryHandle::openSubdirectory(const QString& name,
                                                  DirectoryRequirements requirements) const
{
    return m_files->openSubdirectory(*this, name, requirements);
}

DirectoryHandle DirectoryHandle::createSubdirectory(const QString& name, unsigned mode) const
{
    return m_files->createSubdirectory(*this, name, mode);
}

DirectoryHandle DirectoryHandle::reopen() const
{
    return m_files->reopen(*this);
}

FileDescriptor DirectoryHandle::openFile(const QString& name, int flags, unsigned mode) const
{
    return m_files->openFile(*this, name, flags, mode);
}

QByteArray DirectoryHandle::readFile(const QString& name) const
{
    return m_files->readFile(*this, name);
}

void DirectoryHandle::writeFileAtomically(const QString& name, const QByteArray& data,
                                          AtomicWriteOptions options) const
{
    m_files->writeFileAtomically(*this, name, data, options);
}

void DirectoryHandle::rename(const QString& name, const DirectoryHandle& target, const QString& targetName,
                             bool replace) const
{
    m_files->rename(*this, name, target, targetName, replace);
}

void DirectoryHandle::removeFile(const QString& name) const
{
    m_files->removeFile(*this, name);
}

void DirectoryHandle::removeTree(const QString& name) const
{
    m_files->removeTree(*this, name);
}

QStringList DirectoryHandle::entryNames() const
{
    return m_files->entryNames(*this);
}

void DirectoryHandle::sync() const
{
    // The handle's own descriptor and path are passed rather than the handle, so the folder is
    // synced through the same sync() that open files use.
    m_files->sync(m_descriptor, m_path);
}

FileDescriptor DirectoryHandle::releaseDescriptor() &&
{
    // Only callable on an rvalue. Moving the descriptor out leaves m_descriptor at -1, so
    // destroying the handle closes nothing, while m_files still points at the operations.
    return std::move(m_descriptor);
}

} // namespace Platform
