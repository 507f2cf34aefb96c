#pragma once

#include "Platform/Foundation/UserDefaults.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace Platform {

// Tells when another process changes the value under one key of a defaults suite (sets it to
// something else, or removes it). Writers append to the database's write-ahead log and
// checkpoints rewrite the database file; both files are watched, and each time either is touched
// the value is read again and compared with the last one seen, so touches that change nothing
// (another reader opening the log, say) are not reported. A burst of writes is reported once,
// `settleMs` after the last of them. The watcher keeps its own connection to the suite open, which
// also keeps the log in place between writers. Lives on the thread that made it.
class DefaultsValueWatcher : public QObject
{
    Q_OBJECT

public:
    DefaultsValueWatcher(const QString& suiteName, QString key, int settleMs = 100,
                         QObject* parent = nullptr);

    // False when the suite could not be opened; nothing is reported then.
    bool isWatching() const { return m_defaults.has_value(); }

Q_SIGNALS:
    void changed();

private:
    void watchFiles();
    void compare();

    std::optional<UserDefaults> m_defaults;
    QString m_key;
    std::optional<DefaultsValue> m_lastValue;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

} // namespace Platform
