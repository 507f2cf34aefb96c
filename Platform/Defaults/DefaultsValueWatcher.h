#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Process/SettleTimer.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace Platform {

// Tells when another process changes the value under one key of a defaults suite (sets it to
// something else, or removes it). Writers append to the database's write-ahead log and
// checkpoints rewrite the database file; both files are watched, and each time either is touched
// the value is read again and compared with the last one seen, so touches that change nothing
// (another reader opening the log, say) are not reported. A burst of touches is looked at once,
// when `settle` settles after the last of them. The suite is only read: the watcher creates
// nothing and also works on a read-only file system. A suite that does not exist yet is waited
// for: the nearest existing folder on its path is watched until the database can be opened, and
// a value found then counts as a change; so is a suite whose database is removed or replaced, its
// whole folder included. Lives on the thread that made it.
class DefaultsValueWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultSettleMs = 100;

    DefaultsValueWatcher(const QString& suiteName, QString key,
                         std::unique_ptr<SettleTimer> settle = SettleTimer::create(defaultSettleMs),
                         QObject* parent = nullptr);

    // False when the suite name can name no suite; nothing is reported then.
    bool isWatching() const { return !m_databasePath.isEmpty(); }

Q_SIGNALS:
    void changed();

private:
    static std::optional<FileIdentity> fileIdentity(const QString& path);

    void openSuite();
    void closeReplacedSuite();
    void watchPaths();
    void compare();

    QString m_suiteName;
    QString m_key;
    QString m_databasePath;
    std::optional<UserDefaults> m_defaults;
    std::optional<FileIdentity> m_openedFile;
    std::optional<DefaultsValue> m_lastValue;
    QFileSystemWatcher m_watcher;
    std::unique_ptr<SettleTimer> m_settle;
};

} // namespace Platform
