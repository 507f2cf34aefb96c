#include "BrenvoShare/Commands/AddCommand.h"

#include "BrenvoShare/Commands/AddOutcome.h"
#include "BrenvoShare/Commands/ProgramExtensionContext.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Controller/ShareViewController.h"
#include "BrenvoShare/Inbox/RecordingShareInbox.h"
#include "BrenvoShare/Inbox/SystemShareInbox.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Foundation/DistributedNotificationCenter.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

namespace BrenvoShare {

namespace {

void writeLine(std::FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

int runAdd(const QList<Platform::ExtensionItem>& items, bool json, std::FILE* out, std::FILE* err)
{
    SystemShareInbox systemInbox;
    RecordingShareInbox inbox(systemInbox);
    Platform::DistributedNotificationCenter notifications;
    ProgramExtensionContext context(items);
    ShareViewController controller(inbox, notifications, &context);

    QEventLoop loading;
    QObject::connect(&controller, &ShareViewController::draftShown, &loading, &QEventLoop::quit);
    controller.viewDidLoad();
    loading.exec();

    ShareComposeView& view = *controller.view();
    const bool canAdd = view.addButton()->isEnabled();
    if (canAdd) {
        view.addButton()->click();
    }
    const bool completed = context.exitStatus() == exitCompleted;

    AddOutcome outcome;
    outcome.completed = completed;
    outcome.storageMode = inbox.storageMode();
    for (const SharedDocument& document : inbox.storedDocuments()) {
        outcome.documents.append(document.url.toLocalFile());
    }
    outcome.pendingItem = inbox.appendedItem();
    if (!completed) {
        outcome.message = view.errorLabel()->text();
        // Nothing more will be tried: drop the temporary copies as Cancel does.
        controller.cancel();
    }

    if (json) {
        writeLine(out, QJsonDocument(outcome.json()).toJson(QJsonDocument::Compact));
    }
    if (outcome.message) {
        writeLine(err, outcome.message->toUtf8());
    }
    if (completed) {
        return exitCompleted;
    }
    return canAdd ? exitAddFailed : exitNothingToAdd;
}

} // namespace BrenvoShare
