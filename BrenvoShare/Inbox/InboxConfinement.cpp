#include "BrenvoShare/Inbox/InboxConfinement.h"

#include "BrenvoShare/Inbox/InboxDirectory.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "Platform/Items/ItemProvider.h"

#include <QThreadPool>

namespace BrenvoShare {

Platform::ConfinementRules inboxConfinementRules(InboxStorageMode mode)
{
    Platform::ConfinementRules rules = Platform::ConfinementRules::forDesktopProgram();
    try {
        rules.writable.append(inboxDirectory(mode));
    } catch (const InboxError&) {
        // Add fails on its own with the inbox's error; the confinement stays as strict.
    }
    return rules;
}

std::optional<Platform::ConfinementResult>
confineToInbox(InboxStorageMode mode, const std::optional<Platform::Entitlements>& entitlements,
               const Platform::Landlock& landlock)
{
    if (!entitlements || !entitlements->asksForSandbox()) {
        return std::nullopt;
    }
    // Landlock confines the calling thread and those it starts later: threads already running
    // would keep every right, so the idle load threads, and Qt's, go first. A Qt task still
    // running after a second keeps its thread.
    Platform::ItemProvider::endLoadThreads();
    QThreadPool::globalInstance()->waitForDone(1000);
    return Platform::confineCallingThread(inboxConfinementRules(mode), landlock);
}

} // namespace BrenvoShare
