#include "BrenvoShare/Controller/ShareAction.h"

#include "BrenvoShare/Controller/ShareExtensionContext.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/ShareInbox.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "Platform/Files/TerminationSignals.h"
#include "Platform/Items/ExtensionItem.h"
#include "Platform/Notifications/NotificationPoster.h"
#include "Platform/Text/Strings.h"

#include <QPointer>
#include <optional>

namespace BrenvoShare {

namespace {

AddOutcome failed(const char16_t* message, QString cause)
{
    AddOutcome outcome;
    outcome.failureMessage = QString::fromUtf16(message);
    outcome.failureCause = std::move(cause);
    return outcome;
}

// The reason of the exception being handled, as the system gives it.
QString currentExceptionCause()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}

} // namespace

ShareAction::ShareAction(ShareInbox& inbox, Platform::NotificationPoster& notifications,
                         ShareExtensionContext* context, std::shared_ptr<ShareDraftLoader> loader,
                         QObject* parent)
    : QObject(parent), m_loader(std::move(loader)), m_inbox(inbox), m_notifications(notifications),
      m_context(context)
{}

ShareAction::~ShareAction() = default;

void ShareAction::load(std::function<void(const ShareDraft&)> loaded)
{
    // The loads may outlive this action; their completion holds it weakly.
    const QPointer<ShareAction> weak(this);
    m_loader->load(inputItems(), [weak, loaded = std::move(loaded)](const ShareDraft& draft) {
        if (weak) {
            if (weak->m_context != nullptr) {
                weak->m_context->itemsLoaded();
            }
            weak->m_draft = draft;
            loaded(draft);
        }
    });
}

QList<Platform::ExtensionItem> ShareAction::inputItems() const
{
    if (m_context == nullptr) {
        return {};
    }
    QList<Platform::ExtensionItem> items;
    for (const std::any& item : m_context->inputItems()) {
        const auto* extensionItem = std::any_cast<Platform::ExtensionItem>(&item);
        if (extensionItem == nullptr) {
            // One item of another kind and the whole hand-over is not understood.
            return {};
        }
        items.append(*extensionItem);
    }
    return items;
}

AddOutcome ShareAction::add(const QString& text)
{
    const QString trimmed = Platform::trimmingWhitespaceAndNewlines(text);
    AddOutcome outcome;
    // A terminating signal waits until the import is stored whole or rolled back.
    std::optional<Platform::TerminationDeferral> storing(std::in_place);
    for (const ShareDraftDocument& document : m_draft.documents) {
        try {
            outcome.storedDocuments.append(m_inbox.saveSharedDocument(*document.file, document.name));
        } catch (...) {
            // The sentence is the same for every PDF; the cause says which one it was.
            const QString cause = document.name + QStringLiteral(": ") + currentExceptionCause();
            removeStoredDocuments(outcome.storedDocuments);
            return failed(pdfNotSavedMessage, cause);
        }
    }
    // Documents alone leave no pending item.
    if (!trimmed.isEmpty()) {
        try {
            m_inbox.appendPendingItem(trimmed);
        } catch (...) {
            const QString cause = currentExceptionCause();
            removeStoredDocuments(outcome.storedDocuments);
            return failed(importNotSavedMessage, cause);
        }
        outcome.pendingItem = trimmed;
    }
    storing.reset();
    m_notifications.post(inboxChangedNotificationName());
    if (m_context != nullptr) {
        m_context->completeRequest();
    }
    return outcome;
}

void ShareAction::removeStoredDocuments(const QList<SharedDocument>& stored)
{
    for (const SharedDocument& document : stored) {
        try {
            m_inbox.removeSharedDocument(document.url);
        } catch (...) {
            // A copy that cannot be removed stays; the failed Add's message still holds.
        }
    }
}

void ShareAction::cancel()
{
    if (m_context != nullptr) {
        m_context->cancelRequest(Platform::CocoaError(Platform::CocoaError::userCancelled));
    }
}

} // namespace BrenvoShare
