#pragma once

#include "BrenvoShare/Inbox/SharedDocument.h"
#include "BrenvoShare/Intake/ShareDraft.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <memory>

namespace Platform {
class NotificationPoster;
struct ExtensionItem;
} // namespace Platform

namespace BrenvoShare {

class ShareComposeView;
class ShareDraftLoader;
class ShareExtensionContext;
class ShareInbox;

// Runs one share action: loads the shared items into a draft, shows it in its compose view, and
// ends the request either with Add, which stores every PDF and the text in the inbox or nothing at
// all, announces the change and completes the request, or with Cancel. Main thread only; Add runs
// to its end within one call.
class ShareViewController : public QObject
{
    Q_OBJECT

public:
    // Fixed sentences shown in the compose view when Add fails (localisable keys).
    static constexpr char16_t pdfNotSavedMessage[] =
        u"The PDF could not be saved. Choose an unlocked PDF smaller than 50 MB and try again.";
    static constexpr char16_t importNotSavedMessage[] =
        u"Brenvo could not save this import. Open Brenvo once and try again.";

    // `inbox` and `notifications` must outlive the controller. `context` may be null: the request
    // is then neither completed nor cancelled, though Add still stores the import.
    ShareViewController(ShareInbox& inbox, Platform::NotificationPoster& notifications,
                        ShareExtensionContext* context, QObject* parent = nullptr);
    ~ShareViewController() override;

    // The controller's view: its compose view, in its busy state until the draft has loaded.
    ShareComposeView* view() const { return m_compose.get(); }
    const ShareDraftLoader& loader() const { return *m_loader; }
    const ShareDraft& draft() const { return m_draft; }

    // The size the panel should have; empty until the draft has been shown.
    QSize preferredContentSize() const { return m_preferredContentSize; }

    // Hooks up Add and Cancel and starts loading the context's items. Returns at once; the draft
    // is shown on a later turn of the event loop, unless the controller is gone by then.
    void viewDidLoad();

    // Shows the loaded draft, its load notice if any, and sizes the panel.
    void showLoadedDraft(const ShareDraft& draft);

    // Stores every document of the draft and the trimmed text, if any, in the inbox, posts the
    // inbox-changed notification, removes the temporary copies and completes the request. When a
    // step fails, the documents stored by this call are removed again (their failures ignored), one
    // fixed sentence is shown, and the draft, the copies and the text stay for another try.
    void add();

    // Removes the temporary copies and cancels the request with the user-cancelled error. Stores
    // nothing and posts nothing.
    void cancel();

    // Leaves the busy state and shows the message `key`, localised, in the error row.
    void showError(const QString& key);

Q_SIGNALS:
    void preferredContentSizeChanged(QSize size);
    // The loaded draft is now shown.
    void draftShown();

private:
    QList<Platform::ExtensionItem> extensionItems() const;
    void setPreferredContentSize(QSize size);
    void removeStoredDocuments(const QList<SharedDocument>& stored);

    std::unique_ptr<ShareComposeView> m_compose;
    // Shared with its pending loads, which keep it alive until they finish.
    std::shared_ptr<ShareDraftLoader> m_loader;
    ShareDraft m_draft;
    ShareInbox& m_inbox;
    Platform::NotificationPoster& m_notifications;
    ShareExtensionContext* m_context;
    QSize m_preferredContentSize;
};

} // namespace BrenvoShare
