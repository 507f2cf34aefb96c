// Drains the share inbox as the Brenvo application does, by the protocol the README documents,
// until a stop file appears, then once more:
//   test-inbox-drainer app-group|fallback DATA_HOME DRAINED_FOLDER STOP_FILE
// Each round takes the pending list (in app-group mode in one BEGIN IMMEDIATE transaction of a
// plain SQLite connection that checkpoints on close, as an application's does; in fallback mode
// holding share-pending.json.lock while the file is replaced) and moves every stored PDF into
// DRAINED_FOLDER. Prints each text taken, one a line. Exits 1 with a sentence on any failure.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

[[noreturn]] void failWith(const QString& sentence)
{
    std::fprintf(stderr, "test-inbox-drainer: %s\n", qPrintable(sentence));
    std::exit(1);
}

void printTexts(const QByteArray& json)
{
    for (const QJsonValue& item : QJsonDocument::fromJson(json).array()) {
        std::printf("%s\n", qPrintable(item.toString()));
    }
    std::fflush(stdout);
}

void drainDefaults(const QString& container)
{
    const QString path = container + QStringLiteral("/defaults.sqlite3");
    if (!QFileInfo::exists(path)) {
        return;
    }
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        failWith(QStringLiteral("cannot open ") + path);
    }
    sqlite3_busy_timeout(database, 10'000);
    const auto run = [&](const char* sql) {
        if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            failWith(QString::fromUtf8(sqlite3_errmsg(database)));
        }
    };
    run("BEGIN IMMEDIATE");
    sqlite3_stmt* read = nullptr;
    // The first writer may not have made the table yet.
    if (sqlite3_prepare_v2(database, "SELECT value FROM defaults WHERE key = 'share.pending'", -1, &read,
                           nullptr) != SQLITE_OK) {
        run("ROLLBACK");
        sqlite3_close(database);
        return;
    }
    if (sqlite3_step(read) == SQLITE_ROW) {
        printTexts(QByteArray(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                              sqlite3_column_bytes(read, 0)));
    }
    sqlite3_finalize(read);
    run("UPDATE defaults SET value = '[]' WHERE key = 'share.pending'");
    run("COMMIT");
    sqlite3_close(database);
}

void drainFile(const QString& folder)
{
    const int lock =
        ::open(QFile::encodeName(folder + QStringLiteral("/share-pending.json.lock")).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        failWith(QStringLiteral("cannot lock the pending list"));
    }
    QFile list(folder + QStringLiteral("/share-pending.json"));
    if (list.open(QIODevice::ReadOnly)) {
        printTexts(list.readAll());
        list.close();
        QFile replacement(folder + QStringLiteral("/.drained"));
        if (!replacement.open(QIODevice::WriteOnly) || replacement.write("[]") != 2 || !replacement.flush() ||
            ::rename(QFile::encodeName(replacement.fileName()).constData(),
                     QFile::encodeName(list.fileName()).constData()) != 0) {
            failWith(QStringLiteral("cannot replace the pending list"));
        }
    }
    ::close(lock);
}

void movePdfs(const QString& folder, const QString& drained)
{
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        if (!QFile::rename(folder + u'/' + name, drained + u'/' + name)) {
            failWith(QStringLiteral("cannot move ") + name);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || (std::strcmp(argv[1], "app-group") != 0 && std::strcmp(argv[1], "fallback") != 0)) {
        std::fputs("usage: test-inbox-drainer app-group|fallback DATA_HOME DRAINED_FOLDER STOP_FILE\n",
                   stderr);
        return 2;
    }
    const bool appGroup = std::strcmp(argv[1], "app-group") == 0;
    const QString dataHome = QFile::decodeName(argv[2]);
    const QString inbox = appGroup ? dataHome + QStringLiteral("/group-containers/group.com.orvantel.app")
                                   : dataHome + QStringLiteral("/Brenvo");
    const QString drained = QFile::decodeName(argv[3]);
    const QString stopFile = QFile::decodeName(argv[4]);
    for (bool last = false; !last;) {
        last = QFileInfo::exists(stopFile);
        if (appGroup) {
            drainDefaults(inbox);
        } else if (QFileInfo(inbox).isDir()) {
            drainFile(inbox);
        }
        movePdfs(inbox + QStringLiteral("/SharedDocuments"), drained);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}
