#pragma once

#include "Platform/Defaults/DefaultsValue.h"
#include "Platform/Files/FileOperations.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

namespace Platform {

// A defaults suite: named values with property-list types, kept in the SQLite database
// <group container of the suite>/defaults.sqlite3 in WAL mode, table
// defaults(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL). Several processes may use
// the same suite at once. One object is one database connection: use it from one thread at a
// time. Every call blocks until the database answers (waiting up to busyTimeoutMs for locks). A
// write returns once it is on disk (WalCommit); a write that throws is seen by no connection.
class UserDefaults
{
public:
    static constexpr int busyTimeoutMs = 10'000;

    // The suite's files are made, opened, read, written and synced through `files` (SQLite's own
    // input and output too, by SeamVfs), which must outlive the object.
    //
    // Opens (creating if needed) the suite of that name. None when the name could leave the
    // group-containers folder (empty, ".", "..", a slash) or the database cannot be opened or
    // read: a file that is not an intact SQLite database of this form gives none, and so does a
    // group container that is a symbolic link or that another user owns or may write in. What
    // is made is this user's alone whatever the umask: folders 0700, the database and its -wal
    // and -shm files 0600; a new database's name is synced, and so are those of the folders
    // this process made (NewFolders), the container among them.
    static std::optional<UserDefaults> open(const QString& suiteName,
                                            const FileOperations& files = FileOperations::system());

    // open, saying why the suite cannot be opened: throws SystemError with the operation and the
    // path, and as its code EINVAL for a name that could leave the folder, ENOTDIR or EPERM for a
    // group container that is a link or not this user's alone, ELOOP for a link in place of the
    // database, EBUSY when another connection kept the database locked for busyTimeoutMs,
    // EBADMSG (with SQLite's words, as "file is not a database") for a file that is not an intact
    // database of this form, and otherwise the system's error.
    static UserDefaults openOrThrow(const QString& suiteName,
                                    const FileOperations& files = FileOperations::system());

    // Opens an existing suite for reading only: creates nothing (no folder, no file; SQLite may
    // add its shared-memory index beside an existing database) and never writes, so it also
    // reads a suite on a read-only file system, in every state a writer or a copy leaves it
    // (its WAL read also without a -shm index). None when the suite does not exist or cannot be
    // read. Writes through the object throw SystemError (EROFS).
    static std::optional<UserDefaults> openForReading(const QString& suiteName,
                                                      const FileOperations& files = FileOperations::system());

    // Whether the suite's database file exists. Creates nothing.
    static bool exists(const QString& suiteName);

    // Where the suite's database file is or would be. Empty when the name could leave the
    // group-containers folder. Creates nothing.
    static QString suiteDatabasePath(const QString& suiteName);

    // Opens the database at an explicit path, with the same checks as open or openForReading.
    enum class Access { ReadWrite, ReadOnly };
    static std::optional<UserDefaults> openDatabase(const QString& path, Access access = Access::ReadWrite,
                                                    const FileOperations& files = FileOperations::system());

    UserDefaults(UserDefaults&&) noexcept;
    UserDefaults& operator=(UserDefaults&&) noexcept;
    ~UserDefaults();

    // The value under key. None when the key is missing, the read fails, or the stored row is
    // not a valid value of its type.
    std::optional<DefaultsValue> value(const QString& key) const;

    // Typed reads: none when the key is missing or holds a value of another type.
    std::optional<QStringList> stringArray(const QString& key) const; // an array of strings only
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> real(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<Date> date(const QString& key) const;
    std::optional<QJsonArray> array(const QString& key) const;
    std::optional<QJsonObject> dictionary(const QString& key) const;

    // Every valid entry, ordered by key.
    std::vector<std::pair<QString, DefaultsValue>> entries() const;

    // Stores value under key, replacing what was there. Throws SystemError when the database
    // cannot be written (code EBUSY, EROFS, EACCES, ENOSPC, ... or EIO).
    void set(const QString& key, const DefaultsValue& value);

    // Removes key; returns whether it was there. Throws SystemError like set.
    bool remove(const QString& key);

    // Removes every key. Throws SystemError like set.
    void clear();

    // Reads the value under key, hands it to change, and stores what change returns (none
    // removes the key), all in one BEGIN IMMEDIATE transaction: no other connection, in this
    // process or another, writes between the read and the write. An exception from change, or
    // a failure, rolls the transaction back and is passed on (failures as SystemError).
    using Change = std::function<std::optional<DefaultsValue>(const std::optional<DefaultsValue>& current)>;
    void update(const QString& key, const Change& change);

    // A row as stored: the name of its type ("array", "data", ...) and the bytes of its value,
    // kept as text (or else as a blob).
    struct StoredValue
    {
        QByteArray type;
        QByteArray bytes;
        bool isText = true;
    };
    struct StoredValueView
    {
        QByteArrayView type;
        QByteArrayView bytes;
        bool isText = true;
    };

    // update for a change that works on the stored bytes without decoding them, so a large value
    // costs no more than its bytes (a JSON array spliced rather than parsed into Qt's classes):
    // change receives the row under key (none when there is none), as views that are valid only
    // during the call, and returns the row to store. The caller makes sure the bytes are a valid
    // value of the type. Same transaction, waiting and errors as update.
    using StoredChange = std::function<StoredValue(const std::optional<StoredValueView>& current)>;
    void updateStored(const QString& key, const StoredChange& change);

private:
    struct Closer
    {
        void operator()(sqlite3* database) const;
    };

    UserDefaults(std::unique_ptr<sqlite3, Closer> database, QString path);

    // How a reader reads a database on a read-only file system that SQLite cannot open as usual.
    enum class ReadOnlyFileSystem { asUsual, walWithPrivateIndex };

    // Opens a connection and checks the database; throws SystemError when either fails.
    static UserDefaults connect(const QString& path, const QByteArray& fileName, int flags,
                                const FileOperations& files,
                                ReadOnlyFileSystem readOnly = ReadOnlyFileSystem::asUsual);

    [[noreturn]] void fail(int result, const char* operation) const;
    void execute(const char* statement, const char* operation);
    void write(const QString& key, const std::optional<DefaultsValue>& value);
    void writeStored(const QString& key, const StoredValue& value);
    template <typename Body> void inTransaction(const char* operation, Body body);

    std::unique_ptr<sqlite3, Closer> m_database;
    QString m_path;
};

} // namespace Platform
