#include "Platform/Defaults/DefaultsValueWatcher.h"

#include "Platform/Base/SystemError.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

namespace {

// The folder to watch while a file is missing: its own folder, or the closest ancestor that
// exists, since the folders on the way may be created later too.
QString nearestExistingFolder(const QString& filePath)
{
    QString folder = QFileInfo(filePath).absolutePath();
    while (!FileOperations::system().isFolder(folder) && !QDir(folder).isRoot()) {
        folder = QFileInfo(folder).absolutePath();
    }
    return folder;
}

} // namespace

DefaultsValueWatcher::DefaultsValueWatcher(const QString& suiteName, QString key,
                                           std::unique_ptr<SettleTimer> settle, QObject* parent)
    : QObject(parent), m_suiteName(suiteName), m_key(std::move(key)),
      m_databasePath(UserDefaults::suiteDatabasePath(suiteName)), m_settle(std::move(settle))
{
    if (!isWatching()) {
        return;
    }
    connect(m_settle.get(), &SettleTimer::settled, this, &DefaultsValueWatcher::compare);
    const auto touched = [this] {
        // A file that was removed (the log, when the last other connection closes) drops out of
        // the watch list; take it up again once it is back. A database that was removed or
        // replaced (its folder deleted and made again) is let go, so its folder is watched until
        // the new one can be opened.
        closeReplacedSuite();
        watchPaths();
        m_settle->restart();
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, touched);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, touched);
    openSuite();
    if (m_defaults) {
        m_lastValue = m_defaults->value(m_key);
    }
}

std::optional<FileIdentity> DefaultsValueWatcher::fileIdentity(const QString& path)
{
    try {
        return FileOperations::system().attributes(path).identity;
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

void DefaultsValueWatcher::openSuite()
{
    if (m_defaults) {
        return;
    }
    // Watching comes first, so a suite written between a failed try and the watch is not missed.
    // The file is identified before it is opened: if it is replaced in between, the next touch
    // only opens the new one again.
    watchPaths();
    m_openedFile = fileIdentity(m_databasePath);
    m_defaults = UserDefaults::openForReading(m_suiteName);
    if (m_defaults) {
        watchPaths();
    }
}

void DefaultsValueWatcher::closeReplacedSuite()
{
    if (m_defaults && fileIdentity(m_databasePath) != m_openedFile) {
        m_defaults.reset();
    }
}

void DefaultsValueWatcher::watchPaths()
{
    QStringList wanted{m_databasePath, m_databasePath + QStringLiteral("-wal")};
    if (!m_defaults) {
        wanted.append(nearestExistingFolder(m_databasePath));
    }
    QStringList unwanted;
    for (const QString& path : m_watcher.files() + m_watcher.directories()) {
        if (!wanted.contains(path)) {
            unwanted.append(path);
        }
    }
    if (!unwanted.isEmpty()) {
        m_watcher.removePaths(unwanted);
    }
    for (const QString& path : wanted) {
        if (FileOperations::system().exists(path) && !m_watcher.files().contains(path) &&
            !m_watcher.directories().contains(path)) {
            m_watcher.addPath(path);
        }
    }
}

void DefaultsValueWatcher::compare()
{
    closeReplacedSuite();
    openSuite();
    std::optional<DefaultsValue> value = m_defaults ? m_defaults->value(m_key) : std::nullopt;
    if (value != m_lastValue) {
        m_lastValue = std::move(value);
        Q_EMIT changed();
    }
}

} // namespace Platform
