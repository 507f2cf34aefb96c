/*
 * Connects a ShareComposeView to a ShareAction. viewDidLoad wires the view's Add and Cancel to
 * this controller through weak pointers, starts the action's load and reserves the panel's layout
 * from the loader's outline. The load's completion later calls showLoadedDraft. Add puts the view
 * in the busy state, clears the error row and hands the edited text to the action. On failure it
 * leaves the busy state and shows the localised message. Each change to the panel's content is
 * followed by preferredContentSizeChanged with the view's fitting size.
 */
#include "BrenvoShare/Panel/ShareViewController.h"

#include "BrenvoShare/Inbox/ShareInbox.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Localization/Localization.h"

#include <QPointer>

namespace BrenvoShare {

ShareViewController::ShareViewController(ShareInbox& inbox, Platform::NotificationPoster& notifications,
                                         ShareExtensionContext* context, QObject* parent)
    : QObject(parent), m_compose(std::make_unique<ShareComposeView>()),
      m_action(inbox, notifications, context, ShareDraftLoader::create())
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
    m_action.load([weak](const ShareDraft& draft) {
        if (weak) {
            weak->showLoadedDraft(draft);
        }
    });
    const ShareDraftLoader::Outline& outline = loader().outline();
    m_compose->reserveLayout(outline.documentCount, outline.hasTexts);
    Q_EMIT preferredContentSizeChanged(m_compose->fittingSize());
}

void ShareViewController::showLoadedDraft(const ShareDraft& draft)
{
    m_compose->applyDraft(draft);
    // The notice is a key, localised here. It is shown after applyDraft, which leaves the error
    // row as it is.
    if (const std::optional<QString> notice = loadNotice(draft)) {
        m_compose->showErrorMessage(Platform::localizedString(*notice));
    }
    Q_EMIT preferredContentSizeChanged(m_compose->fittingSize());
    Q_EMIT draftShown();
}

AddOutcome ShareViewController::add()
{
    // Busy first, so Add is disabled while the action runs. On success the view stays busy.
    m_compose->enterBusyState();
    m_compose->clearErrorMessage();
    AddOutcome outcome = m_action.add(m_compose->text());
    if (outcome.failureMessage) {
        showError(*outcome.failureMessage);
    }
    return outcome;
}

void ShareViewController::cancel()
{
    m_action.cancel();
}

void ShareViewController::showError(const QString& key)
{
    const QString message = Platform::localizedString(key);
    m_compose->leaveBusyState();
    m_compose->showErrorMessage(message);
    Q_EMIT preferredContentSizeChanged(m_compose->fittingSize());
}

} // namespace BrenvoShare
