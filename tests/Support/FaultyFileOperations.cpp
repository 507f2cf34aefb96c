/*
 * Wraps FileOperations so that a test can count every file and database operation, make the Nth
 * one fail, and read back which operations ran. reset(n) sets which call fails and clears the
 * count and the log. Each override first calls step() with an operation name and a path, and
 * delegates to FileOperations only if step() does not throw, so a failing call never reaches the
 * real operation. A mutex guards the counter and the log, so calls from any thread count and log
 * in one sequence.
 */
#include "tests/Support/FaultyFileOperations.h"

#include "Platform/Base/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>

using namespace Platform;

namespace Testing {

// Counting starts at 1, so reset(3) lets two calls pass, fails the third, and lets every later
// call pass again. Any failAt of 0 or below is never reached, so no call fails.
void FaultyFileOperations::reset(int failAt)
{
    const std::lock_guard lock(m_mutex);
    m_failAt = failAt;
    m_count = 0;
    m_log.clear();
}

QStringList FaultyFileOperations::log() const
{
    const std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can read it while operations continue.
    return m_log;
}

int FaultyFileOperations::count() const
{
    const std::lock_guard lock(m_mutex);
    return m_count;
}

void FaultyFileOperations::step(const char* operation, const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const QString name = QString::fromLatin1(operation);
    // Only the call whose number equals m_failAt fails; the counter keeps rising after it.
    if (++m_count == m_failAt) {
        m_log.append(name + u'!');
        // Logged with a trailing '!' before the throw, so the log shows which call failed as well
        // as the calls that ran.
        throw SystemError(EIO, name, path);
    }
    m_log.append(name);
}

void FaultyFileOperations::createDirectory(const QString& path, unsigned newFolderMode) const
{
    step("createDirectory", path);
    // Delegates only after step() returns; if step() throws, nothing is created.
    FileOperations::createDirectory(path, newFolderMode);
}

void FaultyFileOperations::createPrivateDirectory(const QString& path) const
{
    step("createPrivateDirectory", path);
    FileOperations::createPrivateDirectory(path);
}

FileDescriptor FaultyFileOperations::openForReading(const QString& path) const
{
    step("openForReading", path);
    return FileOperations::openForReading(path);
}

void FaultyFileOperations::copyFile(const FileDescriptor& source, const QString& target) const
{
    step("copyFile", target);
    FileOperations::copyFile(source, target);
}

void FaultyFileOperations::removeItem(const QString& path) const
{
    step("removeItem", path);
    FileOperations::removeItem(path);
}

FileAttributes FaultyFileOperations::attributes(const QString& path) const
{
    step("attributes", path);
    return FileOperations::attributes(path);
}

bool FaultyFileOperations::exists(const QString& path) const
{
    // The one way this operation fails: it cannot tell, so it answers no.
    try {
        step("exists", path);
    } catch (const SystemError&) {
        return false;
    }
    return FileOperations::exists(path);
}

bool FaultyFileOperations::canExecute(const QString& path) const
{
    // As exists: a failure is a no.
    try {
        step("canExecute", path);
    } catch (const SystemError&) {
        return false;
    }
    return FileOperations::canExecute(path);
}

// Logged under the same name as the path overload, using the path the descriptor holds.
FileAttributes FaultyFileOperations::attributes(const FileDescriptor& file) const
{
    step("attributes", file.path());
    return FileOperations::attributes(file);
}

QString FaultyFileOperations::realPath(const QString& path) const
{
    step("realPath", path);
    return FileOperations::realPath(path);
}

QByteArray FaultyFileOperations::readPrefix(const QString& path, qsizetype maxCount) const
{
    step("readPrefix", path);
    return FileOperations::readPrefix(path, maxCount);
}

QByteArray FaultyFileOperations::readPrefix(const FileDescriptor& file, qsizetype maxCount) const
{
    step("readPrefix", file.path());
    return FileOperations::readPrefix(file, maxCount);
}

QByteArray FaultyFileOperations::readFile(const QString& path) const
{
    step("readFile", path);
    return FileOperations::readFile(path);
}

QByteArray FaultyFileOperations::readStream(const QString& path) const
{
    step("readStream", path);
    return FileOperations::readStream(path);
}

QByteArray FaultyFileOperations::readStandardInput() const
{
    // Standard input has no path, so a fixed label stands in for it in the error.
    step("readStandardInput", QStringLiteral("standard input"));
    return FileOperations::readStandardInput();
}

void FaultyFileOperations::writeFileAtomically(const QString& path, const QByteArray& data,
                                               AtomicWriteOptions options) const
{
    step("writeFileAtomically", path);
    FileOperations::writeFileAtomically(path, data, options);
}

DirectoryHandle FaultyFileOperations::openDirectory(const QString& path,
                                                    DirectoryRequirements requirements) const
{
    step("openDirectory", path);
    return FileOperations::openDirectory(path, requirements);
}

DirectoryHandle FaultyFileOperations::openDirectoryFollowingLinks(const QString& path) const
{
    // Logged as "openDirectory", like openDirectory, so the log does not tell the two apart.
    step("openDirectory", path);
    return FileOperations::openDirectoryFollowingLinks(path);
}

DirectoryHandle FaultyFileOperations::openSubdirectory(const DirectoryHandle& folder, const QString& name,
                                                       DirectoryRequirements requirements) const
{
    // The path logged and given to the error is the subdirectory's full path, joined from the
    // folder and the name.
    step("openSubdirectory", folder.filePath(name));
    return FileOperations::openSubdirectory(folder, name, requirements);
}

DirectoryHandle FaultyFileOperations::createSubdirectory(const DirectoryHandle& folder, const QString& name,
                                                         unsigned mode) const
{
    step("createSubdirectory", folder.filePath(name));
    return FileOperations::createSubdirectory(folder, name, mode);
}

DirectoryHandle FaultyFileOperations::reopen(const DirectoryHandle& folder) const
{
    step("reopen", folder.path());
    return FileOperations::reopen(folder);
}

FileDescriptor FaultyFileOperations::openFile(const DirectoryHandle& folder, const QString& name, int flags,
                                              unsigned mode) const
{
    step("openFile", folder.filePath(name));
    return FileOperations::openFile(folder, name, flags, mode);
}

QByteArray FaultyFileOperations::readFile(const DirectoryHandle& folder, const QString& name) const
{
    step("readFile", folder.filePath(name));
    return FileOperations::readFile(folder, name);
}

void FaultyFileOperations::writeFileAtomically(const DirectoryHandle& folder, const QString& name,
                                               const QByteArray& data, AtomicWriteOptions options) const
{
    step("writeFileAtomically", folder.filePath(name));
    FileOperations::writeFileAtomically(folder, name, data, options);
}

void FaultyFileOperations::rename(const DirectoryHandle& folder, const QString& name,
                                  const DirectoryHandle& target, const QString& targetName,
                                  bool replace) const
{
    // Logged with the target's path, not the source's.
    step("rename", target.filePath(targetName));
    FileOperations::rename(folder, name, target, targetName, replace);
}

void FaultyFileOperations::removeFile(const DirectoryHandle& folder, const QString& name) const
{
    step("removeFile", folder.filePath(name));
    FileOperations::removeFile(folder, name);
}

void FaultyFileOperations::removeTree(const DirectoryHandle& folder, const QString& name) const
{
    step("removeTree", folder.filePath(name));
    FileOperations::removeTree(folder, name);
}

QStringList FaultyFileOperations::entryNames(const DirectoryHandle& folder) const
{
    step("entryNames", folder.path());
    return FileOperations::entryNames(folder);
}

void FaultyFileOperations::sync(const FileDescriptor& file, const QString& path) const
{
    step("sync", path);
    FileOperations::sync(file, path);
}

void FaultyFileOperations::makeDurable(const FileDescriptor& file, const QString& path, unsigned mode) const
{
    step("makeDurable", path);
    FileOperations::makeDurable(file, path, mode);
}

// Gives each database I/O call a name such as "sqlite-read:" followed by the file name. Only the
// file name is used, so the log does not depend on the directory.
void FaultyFileOperations::beforeDatabaseIo(DatabaseIo io, const char* path) const
{
    // Indexed by the DatabaseIo value, so this order must follow the enum's order. at() throws
    // std::out_of_range for a value beyond the eight names.
    static constexpr std::array names{"sqlite-open",  "sqlite-remove",   "sqlite-access", "sqlite-read",
                                      "sqlite-write", "sqlite-truncate", "sqlite-sync",   "sqlite-size"};
    // The path arrives as a C string and is decoded from the local 8-bit encoding.
    const QString file = QFile::decodeName(path);
    const QByteArray name =
        QByteArray(names.at(static_cast<std::size_t>(io))) + ':' + QFileInfo(file).fileName().toUtf8();
    step(name.constData(), file);
}

} // namespace Testing
