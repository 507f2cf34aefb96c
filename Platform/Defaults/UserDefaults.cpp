#include "Platform/Defaults/UserDefaults.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Defaults/SeamVfs.h"
#include "Platform/Defaults/WalCommit.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/NewFolders.h"
#include "Platform/Files/StandardPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>

namespace Platform {

namespace {

struct Finalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement prepare(sqlite3* database, const char* sql, int& result)
{
    sqlite3_stmt* statement = nullptr;
    result = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement);
}

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

QByteArray columnBytes(sqlite3_stmt* row, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return QByteArray(bytes, sqlite3_column_bytes(row, column));
}

std::optional<DefaultsValue> decodeJson(sqlite3_stmt* row, int column, bool wantArray)
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(columnBytes(row, column), &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    if (wantArray && document.isArray()) {
        return document.array();
    }
    if (!wantArray && document.isObject()) {
        return document.object();
    }
    return std::nullopt;
}

// The value of a row from its type name and the value column; none when they do not fit.
std::optional<DefaultsValue> decode(const QByteArray& type, sqlite3_stmt* row, int column)
{
    const int storage = sqlite3_column_type(row, column);
    const bool isNumber = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    if (type == "data" && (storage == SQLITE_BLOB || storage == SQLITE_TEXT)) {
        return columnBytes(row, column);
    }
    if (type == "string" && storage == SQLITE_TEXT) {
        return QString::fromUtf8(columnBytes(row, column));
    }
    if (type == "integer" && storage == SQLITE_INTEGER) {
        return static_cast<qint64>(sqlite3_column_int64(row, column));
    }
    if (type == "real" && isNumber) {
        return sqlite3_column_double(row, column);
    }
    if (type == "bool" && storage == SQLITE_INTEGER) {
        return sqlite3_column_int64(row, column) != 0;
    }
    if (type == "date" && isNumber) {
        return Date{sqlite3_column_double(row, column)};
    }
    if (type == "array") {
        return decodeJson(row, column, true);
    }
    if (type == "dictionary") {
        return decodeJson(row, column, false);
    }
    return std::nullopt;
}

void bindValue(sqlite3_stmt* statement, int index, const DefaultsValue& value)
{
    std::visit(
        [&](const auto& alternative) {
            using Type = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_same_v<Type, QByteArray>) {
                // A zero-length blob, not NULL, for empty data.
                sqlite3_bind_zeroblob(statement, index, 0);
                if (!alternative.isEmpty()) {
                    sqlite3_bind_blob(statement, index, alternative.constData(),
                                      static_cast<int>(alternative.size()), SQLITE_TRANSIENT);
                }
            } else if constexpr (std::is_same_v<Type, QString>) {
                bindText(statement, index, alternative);
            } else if constexpr (std::is_same_v<Type, qint64>) {
                sqlite3_bind_int64(statement, index, alternative);
            } else if constexpr (std::is_same_v<Type, double>) {
                sqlite3_bind_double(statement, index, alternative);
            } else if constexpr (std::is_same_v<Type, bool>) {
                sqlite3_bind_int(statement, index, alternative ? 1 : 0);
            } else if constexpr (std::is_same_v<Type, Date>) {
                sqlite3_bind_double(statement, index, alternative.secondsSinceReferenceDate);
            } else {
                bindText(statement, index,
                         QString::fromUtf8(QJsonDocument(alternative).toJson(QJsonDocument::Compact)));
            }
        },
        value);
}

// Runs a statement that returns no rows (or whose rows do not matter).
int run(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

constexpr QLatin1String databaseFileName{"defaults.sqlite3"};

// What a failed SQLite call means as the system's error: the errno value, and SQLite's own words
// where no errno value says it (a file that is not a database, or a damaged one).
SystemError sqliteError(sqlite3* database, int result, const char* operation, const QString& path)
{
    int code = EIO;
    std::string description;
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = EBUSY;
        break;
    case SQLITE_READONLY:
        code = EROFS;
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        code = EACCES;
        break;
    case SQLITE_FULL:
        code = ENOSPC;
        break;
    case SQLITE_NOMEM:
        code = ENOMEM;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        code = EBADMSG;
        description = sqlite3_errstr(result);
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (const int system = database != nullptr ? sqlite3_system_errno(database) : 0; system != 0) {
            code = system;
        }
        break;
    default:
        break;
    }
    return SystemError(code, QString::fromLatin1(operation), path, description);
}

// Runs a set-up step, trying again while another connection holds the database. Processes that
// set up one new file together get SQLITE_BUSY at once, not after the busy timeout, where waiting
// could deadlock: when switching the journal mode, and when a read turns into a write after
// another's commit. Once the other is done, a new attempt succeeds.
template <typename Step> int whenFree(Step step)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(UserDefaults::busyTimeoutMs);
    int result = step();
    while ((result & 0xFF) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = step();
    }
    return result;
}

int runWhenFree(sqlite3* database, const char* sql)
{
    return whenFree([&] { return run(database, sql); });
}

// The last connection to close leaves the WAL as it is instead of checkpointing it, which would
// cost two more syncs and, for the next writer, a new WAL whose header is synced again; WalCommit
// checkpoints when the WAL grows past its limit.
void keepWalBetweenConnections(sqlite3* database)
{
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Puts a writable database in WAL mode, with the commits of WalCommit, and gives it the defaults
// table when it has none. The table is synced with the first write: were it lost, the next
// connection would make it again.
int setUp(sqlite3* database)
{
    if (const int result = runWhenFree(database, "PRAGMA journal_mode=WAL"); result != SQLITE_OK) {
        return result;
    }
    WalCommit::adopt(database);
    return runWhenFree(database, "CREATE TABLE IF NOT EXISTS defaults"
                                 "(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
}

// SQLite's result for a check of every page (PRAGMA quick_check), SQLITE_CORRUPT when it finds
// damage. Reads only.
int checkPages(sqlite3* database)
{
    int result = SQLITE_OK;
    const Statement check = prepare(database, "PRAGMA quick_check(1)", result);
    if (result != SQLITE_OK) {
        return result;
    }
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) {
        return result;
    }
    return columnBytes(check.get(), 0) == QByteArrayLiteral("ok") ? SQLITE_OK : SQLITE_CORRUPT;
}

bool hasDefaultsTable(sqlite3* database)
{
    int result = SQLITE_OK;
    const Statement find =
        prepare(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'defaults'", result);
    return result == SQLITE_OK && sqlite3_step(find.get()) == SQLITE_ROW;
}

enum class Table { required, mayBeMissing };

// SQLite's result for reading a row of the defaults table with the columns this class reads.
int probeTable(sqlite3* database)
{
    int result = SQLITE_OK;
    const Statement probe = prepare(database, "SELECT key, type, value FROM defaults LIMIT 1", result);
    if (result != SQLITE_OK) {
        return result;
    }
    result = sqlite3_step(probe.get());
    return result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
}

// Throws unless the database answers, its pages are intact and its defaults table has the
// columns this class reads (where the table may be missing, unless it has one of another form).
// Reads only.
void requireSound(sqlite3* database, const QString& path, Table table)
{
    if (const int result = whenFree([&] { return checkPages(database); }); result != SQLITE_OK) {
        throw sqliteError(database, result, "open", path);
    }
    if (table == Table::mayBeMissing && !hasDefaultsTable(database)) {
        return;
    }
    int result = probeTable(database);
    // Another connection may have made the table since this one last read the schema.
    if ((result & 0xFF) == SQLITE_ERROR && hasDefaultsTable(database)) {
        result = probeTable(database);
    }
    if ((result & 0xFF) == SQLITE_ERROR) {
        throw SystemError(EBADMSG, QStringLiteral("open"), path, "not a defaults database");
    }
    if (result != SQLITE_OK) {
        throw sqliteError(database, result, "open", path);
    }
}

// Makes the database file when it is missing, for this user alone whatever the umask: SQLite
// would make it 0644, and gives its -wal and -shm files the database's mode. Returns whether it
// made it. A symbolic link in its place is refused (ELOOP), as everywhere in the group container.
bool createPrivateDatabaseFile(const DirectoryHandle& folder, const QString& name)
{
    try {
        const FileDescriptor file = folder.openFile(name, O_RDWR | O_CREAT | O_EXCL, 0600);
        if (::fchmod(file.get(), 0600) != 0) {
            throw SystemError(errno, QStringLiteral("create"), folder.filePath(name));
        }
        return true;
    } catch (const SystemError& error) {
        if (error.code() != EEXIST) {
            throw;
        }
    }
    // There already: opening it without following a link fails for a link (ELOOP), and
    // without blocking for a FIFO.
    folder.openFile(name, O_RDONLY | O_NONBLOCK, 0);
    return false;
}

// Reads the row of key. Returns the SQLite result: SQLITE_ROW with value set (none when the row
// does not decode), SQLITE_DONE when there is no row, or an error.
int lookup(sqlite3* database, const QString& key, std::optional<DefaultsValue>& value)
{
    int result = SQLITE_OK;
    const Statement statement = prepare(database, "SELECT type, value FROM defaults WHERE key = ?1", result);
    if (result != SQLITE_OK) {
        return result;
    }
    bindText(statement.get(), 1, key);
    result = sqlite3_step(statement.get());
    value = result == SQLITE_ROW ? decode(columnBytes(statement.get(), 0), statement.get(), 1) : std::nullopt;
    return result;
}

template <typename Type> std::optional<Type> alternative(const std::optional<DefaultsValue>& value)
{
    if (value && std::holds_alternative<Type>(*value)) {
        return std::get<Type>(*value);
    }
    return std::nullopt;
}

} // namespace

void UserDefaults::Closer::operator()(sqlite3* database) const
{
    sqlite3_close_v2(database);
}

UserDefaults::UserDefaults(std::unique_ptr<sqlite3, Closer> database, QString path)
    : m_database(std::move(database)), m_path(std::move(path))
{}

UserDefaults::UserDefaults(UserDefaults&&) noexcept = default;
UserDefaults& UserDefaults::operator=(UserDefaults&&) noexcept = default;
UserDefaults::~UserDefaults() = default;

QString UserDefaults::suiteDatabasePath(const QString& suiteName)
{
    const std::optional<QString> container = StandardPaths::groupContainerPath(suiteName);
    return container ? *container + QStringLiteral("/defaults.sqlite3") : QString();
}

std::optional<UserDefaults> UserDefaults::open(const QString& suiteName, const FileOperations& files)
{
    try {
        return openOrThrow(suiteName, files);
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

UserDefaults UserDefaults::openOrThrow(const QString& suiteName, const FileOperations& files)
{
    const std::optional<QString> containerPath = StandardPaths::groupContainerPath(suiteName);
    if (!containerPath) {
        throw SystemError(EINVAL, QStringLiteral("open"), suiteName);
    }
    // The container's name, and those of folders made above it, are durable before the suite is
    // written in it.
    NewFolders::create(*containerPath, 0700, files);
    NewFolders::makeDurable(files);
    // Opened without following a link planted in its place (ENOTDIR), and refused when another
    // user owns it or may write in it (EPERM): the suite is never kept where either leads.
    const DirectoryHandle container = files.openDirectory(*containerPath);
    const QString path = container.filePath(databaseFileName);
    const bool isNew = createPrivateDatabaseFile(container, databaseFileName);
    UserDefaults defaults =
        connect(path, QFile::encodeName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, files);
    // The new database's name is durable before its first write is.
    if (isNew) {
        container.sync();
    }
    return defaults;
}

std::optional<UserDefaults> UserDefaults::openForReading(const QString& suiteName,
                                                         const FileOperations& files)
{
    if (!exists(suiteName)) {
        return std::nullopt;
    }
    return openDatabase(suiteDatabasePath(suiteName), Access::ReadOnly, files);
}

bool UserDefaults::exists(const QString& suiteName)
{
    const QString path = suiteDatabasePath(suiteName);
    try {
        return !path.isEmpty() && FileOperations::system().attributes(path).kind == FileKind::regularFile;
    } catch (const SystemError&) {
        return false;
    }
}

std::optional<UserDefaults> UserDefaults::openDatabase(const QString& path, Access access,
                                                       const FileOperations& files)
{
    const QByteArray fileName = QFile::encodeName(path);
    try {
        if (access == Access::ReadWrite) {
            const QFileInfo file(path);
            createPrivateDatabaseFile(files.openDirectoryFollowingLinks(file.absolutePath()),
                                      file.fileName());
            return connect(path, fileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, files);
        }
        return connect(path, fileName, SQLITE_OPEN_READONLY, files);
    } catch (const SystemError&) {
        if (access == Access::ReadWrite) {
            return std::nullopt;
        }
    }
    // A reader cannot create the WAL index (-shm) that a copy of the database or one closed by its
    // last writer may lack. Where nothing can write the files, it reads them without one: with
    // no WAL as immutable, and with a WAL through an index of its own in memory (SQLite's
    // exclusive locking mode, over a VFS without locks, since it may take none here).
    struct statvfs fileSystem
    {};
    if (::statvfs(fileName.constData(), &fileSystem) != 0 || (fileSystem.f_flag & ST_RDONLY) == 0) {
        return std::nullopt;
    }
    try {
        if (files.exists(path + QStringLiteral("-wal"))) {
            return connect(path, fileName, SQLITE_OPEN_READONLY, files,
                           ReadOnlyFileSystem::walWithPrivateIndex);
        }
        return connect(path, QUrl::fromLocalFile(path).toEncoded() + "?immutable=1",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, files);
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

UserDefaults UserDefaults::connect(const QString& path, const QByteArray& fileName, int flags,
                                   const FileOperations& files, ReadOnlyFileSystem readOnly)
{
    const bool privateIndex = readOnly == ReadOnlyFileSystem::walWithPrivateIndex;
    sqlite3* raw = nullptr;
    const char* const vfs = SeamVfs::name(files, privateIndex ? "unix-none" : WalCommit::vfsName());
    const int result = sqlite3_open_v2(fileName.constData(), &raw, flags, vfs);
    // SQLite hands out a connection even when opening fails; it must be closed all the same.
    std::unique_ptr<sqlite3, Closer> database(raw);
    if (result != SQLITE_OK) {
        throw sqliteError(raw, result, "open", path);
    }
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    if (privateIndex) {
        run(raw, "PRAGMA locking_mode=EXCLUSIVE");
    }
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    // Read before anything is written: a file that is not a sound database of this form is left
    // as it was, in its journal mode and without a new WAL or index beside it (this connection,
    // the last one to close, removes those it made).
    requireSound(raw, path, writable ? Table::mayBeMissing : Table::required);
    if (writable) {
        if (const int setUpResult = setUp(raw); setUpResult != SQLITE_OK) {
            throw sqliteError(raw, setUpResult, "open", path);
        }
        requireSound(raw, path, Table::required);
    }
    keepWalBetweenConnections(raw);
    return UserDefaults(std::move(database), path);
}

std::optional<DefaultsValue> UserDefaults::value(const QString& key) const
{
    std::optional<DefaultsValue> found;
    lookup(m_database.get(), key, found);
    return found;
}

std::optional<QStringList> UserDefaults::stringArray(const QString& key) const
{
    const std::optional<QJsonArray> values = array(key);
    if (!values) {
        return std::nullopt;
    }
    QStringList strings;
    strings.reserve(values->size());
    for (const QJsonValue& element : *values) {
        if (!element.isString()) {
            return std::nullopt;
        }
        strings.append(element.toString());
    }
    return strings;
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    return alternative<QByteArray>(value(key));
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    return alternative<QString>(value(key));
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
    return alternative<qint64>(value(key));
}

std::optional<double> UserDefaults::real(const QString& key) const
{
    return alternative<double>(value(key));
}

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
    return alternative<bool>(value(key));
}

std::optional<Date> UserDefaults::date(const QString& key) const
{
    return alternative<Date>(value(key));
}

std::optional<QJsonArray> UserDefaults::array(const QString& key) const
{
    return alternative<QJsonArray>(value(key));
}

std::optional<QJsonObject> UserDefaults::dictionary(const QString& key) const
{
    return alternative<QJsonObject>(value(key));
}

std::vector<std::pair<QString, DefaultsValue>> UserDefaults::entries() const
{
    std::vector<std::pair<QString, DefaultsValue>> found;
    int result = SQLITE_OK;
    const Statement statement =
        prepare(m_database.get(), "SELECT key, type, value FROM defaults ORDER BY key", result);
    while (result == SQLITE_OK && sqlite3_step(statement.get()) == SQLITE_ROW) {
        if (auto decoded = decode(columnBytes(statement.get(), 1), statement.get(), 2)) {
            found.emplace_back(QString::fromUtf8(columnBytes(statement.get(), 0)), std::move(*decoded));
        }
    }
    return found;
}

void UserDefaults::set(const QString& key, const DefaultsValue& value)
{
    inTransaction("write", [&] { write(key, value); });
}

bool UserDefaults::remove(const QString& key)
{
    bool removed = false;
    inTransaction("write", [&] {
        write(key, std::nullopt);
        removed = sqlite3_changes(m_database.get()) > 0;
    });
    return removed;
}

void UserDefaults::clear()
{
    inTransaction("write", [&] { execute("DELETE FROM defaults", "write"); });
}

template <typename Body> void UserDefaults::inTransaction(const char* operation, Body body)
{
    execute("BEGIN IMMEDIATE", operation);
    const WalCommit commit(m_database.get());
    try {
        body();
    } catch (...) {
        run(m_database.get(), "ROLLBACK");
        throw;
    }
    if (const int result = run(m_database.get(), "COMMIT"); result != SQLITE_OK) {
        const SystemError error = sqliteError(m_database.get(), result, operation, m_path);
        // After a failed COMMIT the transaction may still be open; after an I/O error SQLite
        // has already rolled it back, and this ROLLBACK fails harmlessly.
        run(m_database.get(), "ROLLBACK");
        commit.discardFailedCommit();
        throw error;
    }
    commit.checkpointIfDue(busyTimeoutMs);
}

void UserDefaults::update(const QString& key, const Change& change)
{
    inTransaction("update", [&] {
        std::optional<DefaultsValue> current;
        const int result = lookup(m_database.get(), key, current);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            fail(result, "read");
        }
        write(key, change(current));
    });
}

void UserDefaults::updateStored(const QString& key, const StoredChange& change)
{
    inTransaction("update", [&] {
        int result = SQLITE_OK;
        Statement read = prepare(m_database.get(), "SELECT type, value FROM defaults WHERE key = ?1", result);
        if (result != SQLITE_OK) {
            fail(result, "read");
        }
        bindText(read.get(), 1, key);
        result = sqlite3_step(read.get());
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            fail(result, "read");
        }
        std::optional<StoredValueView> current;
        if (result == SQLITE_ROW) {
            // The value's bytes are fetched before its length, as SQLite asks.
            const bool isText = sqlite3_column_type(read.get(), 1) == SQLITE_TEXT;
            const auto* value = static_cast<const char*>(isText ? sqlite3_column_text(read.get(), 1)
                                                                : sqlite3_column_blob(read.get(), 1));
            const auto* type = static_cast<const char*>(sqlite3_column_blob(read.get(), 0));
            current = StoredValueView{QByteArrayView(type, sqlite3_column_bytes(read.get(), 0)),
                                      QByteArrayView(value, sqlite3_column_bytes(read.get(), 1)), isText};
        }
        const StoredValue next = change(current);
        // The views die with the read, which must end before the row is written.
        read.reset();
        writeStored(key, next);
    });
}

void UserDefaults::write(const QString& key, const std::optional<DefaultsValue>& value)
{
    int result = SQLITE_OK;
    const Statement statement =
        value ? prepare(m_database.get(),
                        "INSERT OR REPLACE INTO defaults(key, type, value) VALUES (?1, ?2, ?3)", result)
              : prepare(m_database.get(), "DELETE FROM defaults WHERE key = ?1", result);
    if (result != SQLITE_OK) {
        fail(result, "write");
    }
    bindText(statement.get(), 1, key);
    if (value) {
        bindText(statement.get(), 2, defaultsTypeName(*value));
        bindValue(statement.get(), 3, *value);
    }
    result = sqlite3_step(statement.get());
    if (result != SQLITE_DONE) {
        fail(result, "write");
    }
}

void UserDefaults::writeStored(const QString& key, const StoredValue& value)
{
    int result = SQLITE_OK;
    const Statement statement = prepare(
        m_database.get(), "INSERT OR REPLACE INTO defaults(key, type, value) VALUES (?1, ?2, ?3)", result);
    if (result != SQLITE_OK) {
        fail(result, "write");
    }
    bindText(statement.get(), 1, key);
    sqlite3_bind_text(statement.get(), 2, value.type.constData(), static_cast<int>(value.type.size()),
                      SQLITE_STATIC);
    // Bound without a copy: the bytes outlive the statement.
    if (value.isText) {
        sqlite3_bind_text(statement.get(), 3, value.bytes.constData(), static_cast<int>(value.bytes.size()),
                          SQLITE_STATIC);
    } else {
        sqlite3_bind_blob(statement.get(), 3, value.bytes.constData(), static_cast<int>(value.bytes.size()),
                          SQLITE_STATIC);
    }
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        fail(sqlite3_errcode(m_database.get()), "write");
    }
}

void UserDefaults::execute(const char* statement, const char* operation)
{
    const int result = run(m_database.get(), statement);
    if (result != SQLITE_OK) {
        fail(result, operation);
    }
}

void UserDefaults::fail(int result, const char* operation) const
{
    throw sqliteError(m_database.get(), result, operation, m_path);
}

} // namespace Platform
