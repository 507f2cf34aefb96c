#include "Platform/Files/FolderRemovalRegistry.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform::FolderRemovalRegistry {

namespace {

constexpr int slotCount = 16;
constexpr int nameSize = 64;

struct Slot
{
    std::atomic<int> parent{-1}; // -1: free; set last, so a handler never sees half a name
    char name[nameSize] = {};
};

Slot slots[slotCount];
std::atomic<bool> claimed[slotCount];

void removeFiles(int folder) noexcept
{
    alignas(8) char buffer[4096];
    for (;;) {
        const long count = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (count <= 0) {
            return;
        }
        for (long offset = 0; offset < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                ::unlinkat(folder, entry->d_name, 0);
            }
        }
    }
}

// One level of files, then the folder: the folders noted hold only files. Other threads keep
// running while the handler does, and one may make a file after the folder was emptied; the
// folder is then emptied again. Each copy makes one file, so a few passes are enough.
void removeFolder(int parent, const char* name) noexcept
{
    constexpr int passes = 8;
    for (int pass = 0; pass < passes; ++pass) {
        const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            return;
        }
        removeFiles(folder);
        ::close(folder);
        if (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno != ENOTEMPTY) {
            return;
        }
    }
}

} // namespace

int add(int parentDescriptor, const char* name) noexcept
{
    if (std::strlen(name) >= nameSize) {
        return -1;
    }
    for (int slot = 0; slot < slotCount; ++slot) {
        bool expected = false;
        if (claimed[slot].compare_exchange_strong(expected, true)) {
            std::strcpy(slots[slot].name, name);
            slots[slot].parent.store(parentDescriptor, std::memory_order_release);
            return slot;
        }
    }
    return -1;
}

void remove(int slot) noexcept
{
    if (slot < 0 || slot >= slotCount) {
        return;
    }
    slots[slot].parent.store(-1, std::memory_order_release);
    claimed[slot].store(false);
}

void removeAllFromSignalHandler() noexcept
{
    for (Slot& slot : slots) {
        const int parent = slot.parent.load(std::memory_order_acquire);
        if (parent >= 0) {
            removeFolder(parent, slot.name);
        }
    }
}

} // namespace Platform::FolderRemovalRegistry
