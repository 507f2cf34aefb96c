#pragma once

#include "Platform/Files/FileOperations.h"

#include <QStringList>
#include <mutex>

namespace Testing {

// The real file operations, numbered from 1 as they are asked for (those of every folder opened
// through them and SQLite's input and output on the databases opened with them included), with the one
// numbered failAt failing instead: it throws Platform::SystemError(EIO) without touching the disk. Keeps the
// names of the operations asked for, with "!" on the one that failed. Safe to use from several threads.
class FaultyFileOperations : public Platform::FileOperations
{
public:
    // Counts afresh from the next operation on; 0 fails none.
    void reset(int failAt);
    QStringList log() const;
    int count() const;

    void createDirectory(const QString& path, unsigned newFolderMode) const override;
    void createPrivateDirectory(const QString& path) const override;
    Platform::FileDescriptor openForReading(const QString& path) const override;
    void copyFile(const Platform::FileDescriptor& source, const QString& target) const override;
    void removeItem(const QString& path) const override;
    Platform::FileAttributes attributes(const QString& path) const override;
    bool exists(const QString& path) const override;
    bool canExecute(const QString& path) const override;
    Platform::FileAttributes attributes(const Platform::FileDescriptor& file) const override;
    QString realPath(const QString& path) const override;
    QByteArray readPrefix(const QString& path, qsizetype maxCount) const override;
    QByteArray readPrefix(const Platform::FileDescriptor& file, qsizetype maxCount) const override;
    QByteArray readFile(const QString& path) const override;
    QByteArray readStream(const QString& path) const override;
    QByteArray readStandardInput() const override;
    void writeFileAtomically(const QString& path, const QByteArray& data,
                             Platform::AtomicWriteOptions options) const override;
    Platform::DirectoryHandle openDirectory(const QString& path,
                                            Platform::DirectoryRequirements requirements) const override;
    Platform::DirectoryHandle openDirectoryFollowingLinks(const QString& path) const override;
    Platform::DirectoryHandle openSubdirectory(const Platform::DirectoryHandle& folder, const QString& name,
                                               Platform::DirectoryRequirements requirements) const override;
    Platform::DirectoryHandle createSubdirectory(const Platform::DirectoryHandle& folder, const QString& name,
                                                 unsigned mode) const override;
    Platform::DirectoryHandle reopen(const Platform::DirectoryHandle& folder) const override;
    Platform::FileDescriptor openFile(const Platform::DirectoryHandle& folder, const QString& name, int flags,
                                      unsigned mode) const override;
    QByteArray readFile(const Platform::DirectoryHandle& folder, const QString& name) const override;
    void writeFileAtomically(const Platform::DirectoryHandle& folder, const QString& name,
                             const QByteArray& data, Platform::AtomicWriteOptions options) const override;
    void rename(const Platform::DirectoryHandle& folder, const QString& name,
                const Platform::DirectoryHandle& target, const QString& targetName,
                bool replace) const override;
    void removeFile(const Platform::DirectoryHandle& folder, const QString& name) const override;
    void removeTree(const Platform::DirectoryHandle& folder, const QString& name) const override;
    QStringList entryNames(const Platform::DirectoryHandle& folder) const override;
    void sync(const Platform::FileDescriptor& file, const QString& path) const override;
    void makeDurable(const Platform::FileDescriptor& file, const QString& path, unsigned mode) const override;
    // Named "sqlite-<io>:<file name>", as "sqlite-write:defaults.sqlite3-wal".
    void beforeDatabaseIo(DatabaseIo io, const char* path) const override;

private:
    // Numbers the operation; throws when it is the one to fail.
    void step(const char* operation, const QString& path) const;

    mutable std::mutex m_mutex;
    mutable int m_count = 0;
    mutable QStringList m_log;
    int m_failAt = 0;
};

} // namespace Testing
