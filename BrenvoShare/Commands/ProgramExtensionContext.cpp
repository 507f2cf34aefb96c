/*
 * Adapts the command line's items to the controller's context, confines the process once they
 * load, and turns completion or cancellation into an exit status emitted through requestEnded.
 */
#include "BrenvoShare/Commands/ProgramExtensionContext.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Inbox/InboxConfinement.h"

namespace BrenvoShare {

ProgramExtensionContext::ProgramExtensionContext(QList<Platform::ExtensionItem> items)
    : m_items(std::move(items))
{}

std::vector<std::any> ProgramExtensionContext::inputItems() const
{
    return std::vector<std::any>(m_items.begin(), m_items.end());
}

void ProgramExtensionContext::itemsLoaded()
{
    confineToInbox(processStorageMode(), Platform::Entitlements::ofRunningProgram());
}

void ProgramExtensionContext::completeRequest()
{
    end(exitCompleted);
}

void ProgramExtensionContext::cancelRequest(const Platform::CocoaError&)
{
    end(exitCancelled);
}

void ProgramExtensionContext::end(int exitStatus)
{
    // Only the first ending counts: a later complete or cancel keeps the first status and emits
    // nothing again.
    if (m_exitStatus) {
        return;
    }
    m_exitStatus = exitStatus;
    Q_EMIT requestEnded(exitStatus);
}

} // namespace BrenvoShare
