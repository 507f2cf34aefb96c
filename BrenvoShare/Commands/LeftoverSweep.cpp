#include "BrenvoShare/Commands/LeftoverSweep.h"

#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"

namespace BrenvoShare {

void sweepLeftoversOfEndedRuns() noexcept
{
    sweepPartialCopies(processStorageMode());
}

} // namespace BrenvoShare
