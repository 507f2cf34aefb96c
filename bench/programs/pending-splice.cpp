// The yardstick for a pending-list append: the same bytes read, spliced and written back with the
// same durability and syncs, by a bare process that checks nothing and links no Qt.
//   bench-pending-splice app-group DATABASE ITEM   one BEGIN IMMEDIATE transaction on the row, in
//                                                  a WAL that the benchmark removes before each run
//   bench-pending-splice fallback FOLDER ITEM      flock, read, temporary file, fsync, rename
// ITEM is written as it is between quotes: give one that needs no escaping.
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The list with `item` added before its closing bracket.
std::string spliced(const char* list, size_t size, const char* item)
{
    while (size > 0 && list[size - 1] != ']') {
        --size;
    }
    std::string out(list, size > 0 ? size - 1 : 0);
    size_t last = out.find_last_not_of(" \t\r\n");
    const bool empty = last == std::string::npos || out[last] == '[';
    out += empty ? "\"" : ",\"";
    out += item;
    out += "\"]";
    return out;
}

int appendToDatabase(const char* path, const char* item)
{
    sqlite3* database = nullptr;
    if (sqlite3_open(path, &database) != SQLITE_OK) {
        return 1;
    }
    sqlite3_busy_timeout(database, 10'000);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(database, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(database, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(database, 0);
    sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(database, "SELECT value FROM defaults WHERE key = 'share.pending'", -1, &read,
                       nullptr);
    std::string list = "[]";
    if (sqlite3_step(read) == SQLITE_ROW) {
        list.assign(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    }
    sqlite3_finalize(read);
    list = spliced(list.data(), list.size(), item);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(
        database, "INSERT OR REPLACE INTO defaults(key, type, value) VALUES ('share.pending', 'array', ?1)",
        -1, &write, nullptr);
    sqlite3_bind_text(write, 1, list.data(), static_cast<int>(list.size()), SQLITE_STATIC);
    const bool written = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_finalize(write);
    bool committed = written && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The commit began the WAL, whose header SQLite synced: one more sync makes it durable.
    sqlite3_file* wal = nullptr;
    sqlite3_file_control(database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
    committed = committed && wal != nullptr && wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL) == SQLITE_OK;
    sqlite3_close(database);
    return committed ? 0 : 1;
}

int appendToFile(const std::string& folder, const char* item)
{
    const std::string path = folder + "/share-pending.json";
    const int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        return 1;
    }
    std::string list = "[]";
    if (const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); in >= 0) {
        struct stat status
        {};
        ::fstat(in, &status);
        list.resize(static_cast<size_t>(status.st_size));
        size_t filled = 0;
        while (filled < list.size()) {
            const ssize_t count = ::read(in, list.data() + filled, list.size() - filled);
            if (count <= 0) {
                return 1;
            }
            filled += static_cast<size_t>(count);
        }
        ::close(in);
    }
    list = spliced(list.data(), list.size(), item);
    std::string temporary = folder + "/.share-pending.json.XXXXXX";
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0 || ::write(out, list.data(), list.size()) != static_cast<ssize_t>(list.size()) ||
        ::fsync(out) != 0 || ::close(out) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        return 1;
    }
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(directory);
    ::close(directory);
    ::close(lock);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: bench-pending-splice app-group DATABASE ITEM | fallback FOLDER ITEM\n", stderr);
        return 2;
    }
    return std::strcmp(argv[1], "app-group") == 0 ? appendToDatabase(argv[2], argv[3])
                                                  : appendToFile(argv[2], argv[3]);
}
