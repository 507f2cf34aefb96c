/*
 * Determines this process's storage mode once, then sweeps partial document copies and unfinished
 * pending lists under that mode.
 */
#include "BrenvoShare/Commands/LeftoverSweep.h"

#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"

namespace BrenvoShare {

void sweepLeftoversOfEndedRuns() noexcept
{
    const InboxStorageMode mode = processStorageMode();
    sweepPartialCopies(mode);
    sweepUnfinishedPendingLists(mode);
}

} // namespace BrenvoShare
