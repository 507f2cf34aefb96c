// One pending-list append as brenvo-share's Add makes it, in a process that loads only the inbox:
//   bench-pending-append app-group|fallback ITEM
// The list lives where the storage mode keeps it under $XDG_DATA_HOME.
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingList.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: bench-pending-append app-group|fallback ITEM\n", stderr);
        return 2;
    }
    const auto mode = std::strcmp(argv[1], "app-group") == 0 ? BrenvoShare::InboxStorageMode::appGroup
                                                             : BrenvoShare::InboxStorageMode::fallback;
    try {
        BrenvoShare::appendPendingItem(mode, QString::fromLocal8Bit(argv[2]));
    } catch (const BrenvoShare::InboxError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
