#include "Platform/Foundation/DefaultsValueWatcher.h"

namespace Platform {

DefaultsValueWatcher::DefaultsValueWatcher(const QString& suiteName, QString key, int settleMs,
                                           QObject* parent)
    : QObject(parent), m_defaults(UserDefaults::open(suiteName)), m_key(std::move(key))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &DefaultsValueWatcher::compare);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A file that was removed (the log, when the last other connection closes) drops out of
        // the watch list; take it up again once it is back.
        watchFiles();
        m_settle.start();
    });
    if (m_defaults) {
        m_lastValue = m_defaults->value(m_key);
        watchFiles();
    }
}

void DefaultsValueWatcher::watchFiles()
{
    const QString database = m_defaults->databasePath();
    for (const QString& path : {database, database + QStringLiteral("-wal")}) {
        if (!m_watcher.files().contains(path)) {
            m_watcher.addPath(path);
        }
    }
}

void DefaultsValueWatcher::compare()
{
    std::optional<DefaultsValue> value = m_defaults->value(m_key);
    if (value != m_lastValue) {
        m_lastValue = std::move(value);
        Q_EMIT changed();
    }
}

} // namespace Platform
