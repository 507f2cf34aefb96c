#include "BrenvoShare/Commands/LeftoverSweep.h"

#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "BrenvoShare/Intake/StagingFolder.h"

namespace BrenvoShare {

void sweepLeftoversOfEndedRuns() noexcept
{
    const InboxStorageMode mode = processStorageMode();
    StagingFolder::sweep(stagingArea(mode));
    sweepPartialCopies(mode);
}

} // namespace BrenvoShare
