// The yardstick for brenvo-share --add: the least a Qt program does to store the same import
// durably, checking nothing.
//   bench-bare-add DATABASE TEXT                  appends TEXT to the JSON array "share.pending"
//   bench-bare-add DATABASE TEXT PDF FOLDER       first copies PDF into FOLDER once
// The append is one WAL transaction with full sync; as brenvo-share, the last connection leaves
// the WAL unchecked. The copy is made with copy_file_range under a hidden name, synced, renamed
// into place, and the folder synced.
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool copyOnce(const QByteArray& source, const QByteArray& folder)
{
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status
    {};
    if (in < 0 || ::fstat(in, &status) != 0) {
        return false;
    }
    const QByteArray name = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '-' +
                            QFileInfo(QString::fromLocal8Bit(source)).fileName().toLocal8Bit();
    const QByteArray partial = folder + "/." + name + ".partial";
    const int out = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        return false;
    }
    for (off_t left = status.st_size; left > 0;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (copied <= 0) {
            return false;
        }
        left -= copied;
    }
    const bool written = ::fsync(out) == 0 && ::close(out) == 0 && ::close(in) == 0 &&
                         ::rename(partial.constData(), (folder + '/' + name).constData()) == 0;
    const int directory = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return written && ::fsync(directory) == 0 && ::close(directory) == 0;
}

bool append(const QByteArray& path, const QString& text)
{
    sqlite3* database = nullptr;
    if (sqlite3_open(path.constData(), &database) != SQLITE_OK) {
        return false;
    }
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; BEGIN IMMEDIATE", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(database, "SELECT value FROM defaults WHERE key = 'share.pending'", -1, &read,
                       nullptr);
    QJsonArray list;
    if (sqlite3_step(read) == SQLITE_ROW) {
        list = QJsonDocument::fromJson(QByteArray(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                                                  sqlite3_column_bytes(read, 0)))
                   .array();
    }
    sqlite3_finalize(read);
    list.append(text);
    const QByteArray json = QJsonDocument(list).toJson(QJsonDocument::Compact);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(
        database, "INSERT OR REPLACE INTO defaults(key, type, value) VALUES ('share.pending', 'array', ?1)",
        -1, &write, nullptr);
    sqlite3_bind_text(write, 1, json.constData(), int(json.size()), SQLITE_STATIC);
    const bool written = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_finalize(write);
    const bool committed =
        written && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(database);
    return committed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3 && argc != 5) {
        std::fputs("usage: bench-bare-add DATABASE TEXT [PDF FOLDER]\n", stderr);
        return 2;
    }
    if (argc == 5 && !copyOnce(argv[3], argv[4])) {
        return 1;
    }
    return append(argv[1], QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
