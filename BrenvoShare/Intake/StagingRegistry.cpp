/*
 * Keeps a fixed table of staging folders that a signal handler can delete without allocating. add
 * claims a free slot through its claimed flag, copies the name, and then publishes the area
 * descriptor with a release store. remove clears the descriptor before it frees the flag.
 * removeAllFromSignalHandler acquires each descriptor and, while it is non-negative, deletes that
 * folder's files and then the folder.
 */
#include "BrenvoShare/Intake/StagingRegistry.h"

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace BrenvoShare::StagingRegistry {

namespace {

constexpr int slotCount = 16;
constexpr int nameSize = 64;

struct Slot
{
    std::atomic<int> area{-1}; // -1: free; set last, so a handler never sees half a name
    char name[nameSize] = {};
};

Slot slots[slotCount];
// With static storage these flags all start false, so every slot is free at start.
std::atomic<bool> claimed[slotCount];

// One level of files, then the folder: staging folders hold only files.
void removeFolder(int area, const char* name) noexcept
{
    const int folder = ::openat(area, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        alignas(8) char buffer[4096];
        for (;;) {
            // getdents64 is called directly and fills the stack buffer with raw records. A count
            // of 0 ends the listing, and a negative count stops it on error.
            const long count = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            for (long offset = 0; offset < count;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                    ::unlinkat(folder, entry->d_name, 0);
                }
            }
        }
        ::close(folder);
    }
    ::unlinkat(area, name, AT_REMOVEDIR);
}

} // namespace

int add(int areaDescriptor, const char* name) noexcept
{
    // Names of 64 bytes or more are refused, so the strcpy below and its terminator always fit.
    if (std::strlen(name) >= nameSize) {
        return -1;
    }
    for (int slot = 0; slot < slotCount; ++slot) {
        bool expected = false;
        if (claimed[slot].compare_exchange_strong(expected, true)) {
            std::strcpy(slots[slot].name, name);
            slots[slot].area.store(areaDescriptor, std::memory_order_release);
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
    slots[slot].area.store(-1, std::memory_order_release);
    claimed[slot].store(false);
}

void removeAllFromSignalHandler() noexcept
{
    for (Slot& slot : slots) {
        const int area = slot.area.load(std::memory_order_acquire);
        if (area >= 0) {
            removeFolder(area, slot.name);
        }
    }
}

} // namespace BrenvoShare::StagingRegistry
