#pragma once

#include "BrenvoShare/Controller/AddOutcome.h"
#include "BrenvoShare/Intake/ShareDraft.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace Platform {
class NotificationPoster;
struct ExtensionItem;
} // namespace Platform

namespace BrenvoShare {

class ShareDraftLoader;
class ShareExtensionContext;
class ShareInbox;

// One share action without any view: loads the request's items into a draft, then ends the
// request with add(), which stores every PDF and the text or nothing at all, or with cancel().
// The panel drives it from its buttons, brenvo-share --add directly. Main thread only; add() and
// cancel() run to their end within the call.
class ShareAction : public QObject
{
    Q_OBJECT

public:
    // Fixed sentences for a failed Add (localisable keys).
    static constexpr char16_t pdfNotSavedMessage[] =
        u"The PDF could not be saved. Choose an unlocked PDF smaller than 50 MB and try again.";
    static constexpr char16_t importNotSavedMessage[] =
        u"Brenvo could not save this import. Open Brenvo once and try again.";

    // `inbox` and `notifications` must outlive the action. `context` may be null: the request is
    // then neither completed nor cancelled, though Add still stores the import.
    ShareAction(ShareInbox& inbox, Platform::NotificationPoster& notifications,
                ShareExtensionContext* context, std::shared_ptr<ShareDraftLoader> loader,
                QObject* parent = nullptr);
    ~ShareAction() override;

    const ShareDraftLoader& loader() const { return *m_loader; }
    // The empty draft until loading has finished, then the loaded one.
    const ShareDraft& draft() const { return m_draft; }

    // Starts loading the context's items (none when any of them is not an extension item) and
    // returns at once. `loaded` runs on a later turn of the event loop with the draft, unless
    // this action is gone by then.
    void load(std::function<void(const ShareDraft&)> loaded);

    // Stores every document of the draft and `text` trimmed, if not empty, in the inbox, posts
    // the inbox-changed notification and completes the request. When a step fails, the
    // documents stored by this call are removed again (their failures ignored) and the outcome
    // says why; the draft and its open PDFs stay for another try.
    AddOutcome add(const QString& text);

    // Cancels the request with the user-cancelled error. Writes nothing and posts nothing.
    void cancel();

private:
    QList<Platform::ExtensionItem> inputItems() const;
    void removeStoredDocuments(const QList<SharedDocument>& stored);

    std::shared_ptr<ShareDraftLoader> m_loader;
    ShareDraft m_draft;
    ShareInbox& m_inbox;
    Platform::NotificationPoster& m_notifications;
    ShareExtensionContext* m_context;
};

} // namespace BrenvoShare
