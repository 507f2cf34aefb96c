#pragma once

#include "BrenvoShare/Controller/ShareAction.h"
#include "BrenvoShare/Intake/ShareDraft.h"

#include <QObject>
#include <QSize>
#include <memory>

namespace Platform {
class NotificationPoster;
} // namespace Platform

namespace BrenvoShare {

class ShareComposeView;
class ShareDraftLoader;
class ShareExtensionContext;
class ShareInbox;

// The share panel's controller: shows one share action in its compose view and runs the
// action's Add and Cancel from the view's buttons, showing Add's failure in the error row.
// Main thread only; Add runs to its end within one call.
class ShareViewController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char16_t* pdfNotSavedMessage = ShareAction::pdfNotSavedMessage;
    static constexpr const char16_t* importNotSavedMessage = ShareAction::importNotSavedMessage;

    // `inbox` and `notifications` must outlive the controller. `context` may be null: the request
    // is then neither completed nor cancelled, though Add still stores the import.
    ShareViewController(ShareInbox& inbox, Platform::NotificationPoster& notifications,
                        ShareExtensionContext* context, QObject* parent = nullptr);
    ~ShareViewController() override;

    // The controller's view: its compose view, in its busy state until the draft has loaded.
    ShareComposeView* view() const { return m_compose.get(); }
    const ShareDraftLoader& loader() const { return m_action.loader(); }
    const ShareDraft& draft() const { return m_action.draft(); }

    // Hooks up Add and Cancel, starts loading the context's items and lays the panel out for
    // them. Returns at once; the draft is shown on a later turn of the event loop, unless the
    // controller is gone by then.
    void viewDidLoad();

    // Shows the loaded draft, its load notice if any, and sizes the panel.
    void showLoadedDraft(const ShareDraft& draft);

    // Runs the action's Add with the editor's text, in the busy state; on failure shows the
    // outcome's sentence and leaves the draft, its PDFs and the text for another try.
    AddOutcome add();

    // Cancels the action: nothing is stored.
    void cancel();

    // Leaves the busy state and shows the message `key`, localised, in the error row.
    void showError(const QString& key);

Q_SIGNALS:
    // The size the panel should have: from viewDidLoad the loading panel's size, which the loaded
    // draft keeps unless a PDF is turned away or a notice shows.
    void preferredContentSizeChanged(QSize size);
    // The loaded draft is now shown.
    void draftShown();

private:
    std::unique_ptr<ShareComposeView> m_compose;
    ShareAction m_action;
};

} // namespace BrenvoShare
