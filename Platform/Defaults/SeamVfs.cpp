#include "Platform/Defaults/SeamVfs.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace Platform {

namespace {

using DatabaseIo = FileOperations::DatabaseIo;

// A registered VFS; SQLite's object for it points back here through pAppData.
struct Seam
{
    sqlite3_vfs vfs{};
    sqlite3_vfs* base = nullptr;
    const FileOperations* files = nullptr;
    std::string name;
};

const Seam& seam(sqlite3_vfs* vfs)
{
    return *static_cast<const Seam*>(vfs->pAppData);
}

// An open file: the base VFS's object for it follows in the same allocation.
struct SeamFile
{
    sqlite3_file base;
    sqlite3_file* inner;
    const FileOperations* files;
    const char* path;
};

SeamFile& seamFile(sqlite3_file* file)
{
    return *reinterpret_cast<SeamFile*>(file);
}

// Hands the I/O to the seam: SQLITE_OK when it may go ahead, else `failure` (a full disk as
// SQLITE_FULL but for an open), with errno as the seam's error for sqlite3_system_errno. Nothing
// is thrown through SQLite.
int ask(const FileOperations& files, DatabaseIo io, const char* path, int failure) noexcept
{
    try {
        files.beforeDatabaseIo(io, path);
        return SQLITE_OK;
    } catch (const SystemError& error) {
        errno = error.code();
        return error.code() == ENOSPC && failure != SQLITE_CANTOPEN ? SQLITE_FULL : failure;
    } catch (...) {
        return failure;
    }
}

template <auto Method, typename... Arguments> int forward(sqlite3_file* file, Arguments... arguments)
{
    sqlite3_file* inner = seamFile(file).inner;
    return (inner->pMethods->*Method)(inner, arguments...);
}

template <DatabaseIo io, int failure, auto Method, typename... Arguments>
int routed(sqlite3_file* file, Arguments... arguments)
{
    const SeamFile& opened = seamFile(file);
    if (const int refused = ask(*opened.files, io, opened.path, failure); refused != SQLITE_OK) {
        return refused;
    }
    return forward<Method>(file, arguments...);
}

void shmBarrier(sqlite3_file* file)
{
    sqlite3_file* inner = seamFile(file).inner;
    inner->pMethods->xShmBarrier(inner);
}

// The methods of an open file whose base has a shared-memory index, and of one without (a VFS
// without locks, where SQLite keeps the WAL index in its own memory).
constexpr sqlite3_io_methods methods(bool sharedMemory)
{
    return {
        3,
        forward<&sqlite3_io_methods::xClose>,
        routed<DatabaseIo::read, SQLITE_IOERR_READ, &sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
        routed<DatabaseIo::write, SQLITE_IOERR_WRITE, &sqlite3_io_methods::xWrite, const void*, int,
               sqlite3_int64>,
        routed<DatabaseIo::truncate, SQLITE_IOERR_TRUNCATE, &sqlite3_io_methods::xTruncate, sqlite3_int64>,
        routed<DatabaseIo::sync, SQLITE_IOERR_FSYNC, &sqlite3_io_methods::xSync, int>,
        routed<DatabaseIo::size, SQLITE_IOERR_FSTAT, &sqlite3_io_methods::xFileSize, sqlite3_int64*>,
        forward<&sqlite3_io_methods::xLock, int>,
        forward<&sqlite3_io_methods::xUnlock, int>,
        forward<&sqlite3_io_methods::xCheckReservedLock, int*>,
        forward<&sqlite3_io_methods::xFileControl, int, void*>,
        forward<&sqlite3_io_methods::xSectorSize>,
        forward<&sqlite3_io_methods::xDeviceCharacteristics>,
        sharedMemory ? forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**> : nullptr,
        sharedMemory ? forward<&sqlite3_io_methods::xShmLock, int, int, int> : nullptr,
        sharedMemory ? shmBarrier : nullptr,
        sharedMemory ? forward<&sqlite3_io_methods::xShmUnmap, int> : nullptr,
        forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
        forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
    };
}

constexpr sqlite3_io_methods withSharedMemory = methods(true);
constexpr sqlite3_io_methods withoutSharedMemory = methods(false);

int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const Seam& opener = seam(vfs);
    SeamFile& opened = seamFile(file);
    opened.base.pMethods = nullptr;
    opened.inner = reinterpret_cast<sqlite3_file*>(&opened + 1);
    opened.files = opener.files;
    // SQLite keeps the name until the file is closed; a temporary file has none.
    opened.path = name != nullptr ? name : "";
    if (const int refused = ask(*opener.files, DatabaseIo::open, opened.path, SQLITE_CANTOPEN);
        refused != SQLITE_OK) {
        return refused;
    }
    const int result = opener.base->xOpen(opener.base, name, opened.inner, flags, outFlags);
    // SQLite closes a file whose methods are set, also after a failed open, and only then.
    if (const sqlite3_io_methods* inner = opened.inner->pMethods; inner != nullptr) {
        opened.base.pMethods = inner->xShmMap != nullptr ? &withSharedMemory : &withoutSharedMemory;
    }
    return result;
}

int removeFile(sqlite3_vfs* vfs, const char* name, int syncFolder)
{
    const Seam& remover = seam(vfs);
    if (const int refused = ask(*remover.files, DatabaseIo::remove, name, SQLITE_IOERR_DELETE);
        refused != SQLITE_OK) {
        return refused;
    }
    return remover.base->xDelete(remover.base, name, syncFolder);
}

int checkAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result)
{
    const Seam& asker = seam(vfs);
    if (const int refused = ask(*asker.files, DatabaseIo::access, name, SQLITE_IOERR_ACCESS);
        refused != SQLITE_OK) {
        return refused;
    }
    return asker.base->xAccess(asker.base, name, flags, result);
}

// The rest of the base's methods (full paths, randomness, time, sleep, last error, system calls)
// take no file and are the base's own.
std::unique_ptr<Seam> makeSeam(const FileOperations& files, sqlite3_vfs* base, std::size_t number)
{
    auto made = std::make_unique<Seam>();
    made->base = base;
    made->files = &files;
    made->name = "brenvo-seam-" + std::to_string(number);
    made->vfs = *base;
    made->vfs.pNext = nullptr;
    made->vfs.zName = made->name.c_str();
    made->vfs.pAppData = made.get();
    made->vfs.szOsFile = static_cast<int>(sizeof(SeamFile)) + base->szOsFile;
    made->vfs.xOpen = openFile;
    made->vfs.xDelete = removeFile;
    made->vfs.xAccess = checkAccess;
    sqlite3_vfs_register(&made->vfs, 0);
    return made;
}

} // namespace

const char* SeamVfs::name(const FileOperations& files, const char* baseName)
{
    using Key = std::pair<const FileOperations*, std::string>;
    static std::mutex mutex;
    // Never destroyed: SQLite keeps the VFSs registered until the process ends.
    static auto& registered = *new std::map<Key, std::unique_ptr<Seam>>();
    const std::lock_guard lock(mutex);
    std::unique_ptr<Seam>& entry = registered[Key(&files, baseName)];
    if (!entry) {
        sqlite3_vfs* const base = sqlite3_vfs_find(baseName);
        if (base == nullptr) {
            // Opening with the base's name then fails as for any VFS that is not there.
            registered.erase(Key(&files, baseName));
            return baseName;
        }
        entry = makeSeam(files, base, registered.size());
    }
    return entry->name.c_str();
}

} // namespace Platform
