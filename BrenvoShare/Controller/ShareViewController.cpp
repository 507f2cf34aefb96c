/*
 * Drives one share request. viewDidLoad wires the compose view's Add and Cancel actions and starts
 * the loader on the context's items. The loaded draft is copied into m_draft and shown. add()
 * stores the draft's documents and then the trimmed text in the inbox, removes the stored
 * documents again on any failure, and only after every store notifies and completes the request.
 * cancel() stores nothing and only discards the loader's copies before cancelling; a null context
 * leaves the request open on both paths.
 */
#include "BrenvoShare/Controller/ShareViewController.h"

#include "BrenvoShare/Controller/ShareExtensionContext.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/ShareInbox.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Foundation/ExtensionItem.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/NotificationPoster.h"
#include "Platform/Foundation/Strings.h"

#include <QPointer>

namespace BrenvoShare {

ShareViewController::ShareViewController(ShareInbox& inbox, Platform::NotificationPoster& notifications,
                                         ShareExtensionContext* context, QObject* parent)
    : QObject(parent), m_compose(std::make_unique<ShareComposeView>()), m_loader(ShareDraftLoader::create()),
      m_inbox(inbox), m_notifications(notifications), m_context(context)
{}

ShareViewController::~ShareViewController() = default;

void ShareViewController::viewDidLoad()
{
    // The actions and the loader's completion may outlive this controller; they hold it weakly.
    const QPointer<ShareViewController> weak(this);
    m_compose->setOnAdd([weak] {
        if (weak) {
            weak->add();
        }
    });
    m_compose->setOnCancel([weak] {
        if (weak) {
            weak->cancel();
        }
    });
    // extensionItems() runs now, so the context's items are converted before loading starts; a
    // hand-over that is not understood reaches the loader as an empty list.
    m_loader->load(extensionItems(), [weak](const ShareDraft& draft) {
        if (weak) {
            weak->showLoadedDraft(draft);
        }
    });
}

QList<Platform::ExtensionItem> ShareViewController::extensionItems() const
{
    if (m_context == nullptr) {
        return {};
    }
    QList<Platform::ExtensionItem> items;
    for (const std::any& item : m_context->inputItems()) {
        // The pointer form of any_cast gives null instead of throwing when the element holds
        // another type or nothing.
        const auto* extensionItem = std::any_cast<Platform::ExtensionItem>(&item);
        if (extensionItem == nullptr) {
            // One item of another kind and the whole hand-over is not understood.
            return {};
        }
        items.append(*extensionItem);
    }
    return items;
}

void ShareViewController::showLoadedDraft(const ShareDraft& draft)
{
    // add() takes its documents from this copy, so the documents it can store are those of the
    // last draft shown here.
    m_draft = draft;
    m_compose->applyDraft(draft);
    if (const std::optional<QString> notice = loadNotice(draft)) {
        m_compose->showErrorMessage(Platform::localizedString(*notice));
    }
    // Sized after the notice is set, so the error row counts toward the fitting size.
    setPreferredContentSize(m_compose->fittingSize());
    Q_EMIT draftShown();
}

void ShareViewController::add()
{
    // Only showError leaves the busy state, so after a successful Add the view stays busy until
    // the request ends.
    m_compose->enterBusyState();
    m_compose->clearErrorMessage();
    // Text made only of whitespace and newlines trims to empty and adds no pending item.
    const QString text = Platform::trimmingWhitespaceAndNewlines(m_compose->text());

    QList<SharedDocument> stored;
    for (const ShareDraftDocument& document : m_draft.documents) {
        try {
            // Each saved copy is collected so a later failure removes exactly this call's copies:
            // with three documents and the third failing, the first two are removed.
            stored.append(m_inbox.saveSharedDocument(document.url, document.name));
        } catch (...) {
            removeStoredDocuments(stored);
            // The fixed sentence is passed as a key; showError localises it.
            showError(QString::fromUtf16(pdfNotSavedMessage));
            return;
        }
    }
    // Documents alone leave no pending item.
    if (!text.isEmpty()) {
        try {
            m_inbox.appendPendingItem(text);
        } catch (...) {
            removeStoredDocuments(stored);
            showError(QString::fromUtf16(importNotSavedMessage));
            return;
        }
    }
    // Reached only when every store succeeded; the notification goes out before completeRequest,
    // which may end the process.
    m_notifications.post(inboxChangedNotificationName());
    m_loader->removeTemporaryDirectory();
    if (m_context != nullptr) {
        m_context->completeRequest();
    }
}

void ShareViewController::removeStoredDocuments(const QList<SharedDocument>& stored)
{
    for (const SharedDocument& document : stored) {
        try {
            m_inbox.removeSharedDocument(document.url);
        } catch (...) {
            // A copy that cannot be removed stays; the message about the failed Add still holds.
        }
    }
}

void ShareViewController::cancel()
{
    // Done before the null check, so the copies are removed even when there is no request to
    // cancel.
    m_loader->removeTemporaryDirectory();
    if (m_context == nullptr) {
        return;
    }
    m_context->cancelRequest(Platform::CocoaError(Platform::CocoaError::userCancelled));
}

void ShareViewController::showError(const QString& key)
{
    const QString message = Platform::localizedString(key);
    m_compose->leaveBusyState();
    m_compose->showErrorMessage(message);
    // Showing a message can change the view's fitting size, so the panel is resized.
    setPreferredContentSize(m_compose->fittingSize());
}

void ShareViewController::setPreferredContentSize(QSize size)
{
    m_preferredContentSize = size;
    Q_EMIT preferredContentSizeChanged(size);
}

} // namespace BrenvoShare
