/*
 * Runs a share without a window. The items are loaded into a ShareAction, and Add is pressed when
 * the draft has something to add. Loading is asynchronous, so a local event loop runs until the
 * load callback quits it. Loader rejections and non-web links go to err, one line each. When Add
 * is not tried, or does not complete, the action is cancelled. The JSON outcome, if asked for, is
 * then written before the shown sentence and the failure cause.
 */
#include "BrenvoShare/Commands/AddCommand.h"

#include "BrenvoShare/Commands/AddOutcomeJson.h"
#include "BrenvoShare/Commands/ProgramExtensionContext.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Controller/ShareAction.h"
#include "BrenvoShare/Inbox/SystemShareInbox.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Notifications/DistributedNotificationCenter.h"
#include "Platform/Text/Strings.h"

#include <QEventLoop>

namespace BrenvoShare {

namespace {

// Written as UTF-8 and flushed, so each line is out before the next step runs.
void writeLine(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// What the panel would have: the editor's text and whether its Add button would be enabled.
bool canAdd(const ShareDraft& draft)
{
    // Documents alone are enough. Text counts only if something besides whitespace remains, so a
    // draft whose text is just spaces and newlines cannot be added.
    return !draft.documents.isEmpty() ||
           !Platform::trimmingWhitespaceAndNewlines(composeText(draft)).isEmpty();
}

} // namespace

int runAdd(const QList<Platform::ExtensionItem>& items, bool json, std::FILE* out, std::FILE* err)
{
    SystemShareInbox inbox;
    Platform::DistributedNotificationCenter notifications;
    ProgramExtensionContext context(items);
    ShareAction action(inbox, notifications, &context, ShareDraftLoader::create());

    QEventLoop loading;
    // The callback quits the loop, so exec returns once the draft has loaded.
    action.load([&loading](const ShareDraft&) { loading.quit(); });
    loading.exec();

    const ShareDraft draft = action.draft();
    for (const ShareDraftLoader::Rejection& rejection : action.loader().rejections()) {
        writeLine(err, rejection.name + QStringLiteral(": ") + rejection.reason);
    }
    for (const QString& link : action.loader().notWebLinks()) {
        writeLine(err, link + QStringLiteral(": not a web link"));
    }

    AddOutcome outcome;
    std::optional<QString> shownMessage;
    const bool addable = canAdd(draft);
    if (addable) {
        outcome = action.add(composeText(draft));
        if (outcome.failureMessage) {
            shownMessage = Platform::localizedString(*outcome.failureMessage);
        }
    } else {
        // With nothing to add, the load notice stands as the failure, or the generic
        // nothing-shared notice if there is none. The outcome keeps the unlocalized text, while
        // shownMessage gets the localized sentence.
        outcome.failureMessage = loadNotice(draft).value_or(QString::fromUtf16(nothingSharedNotice));
        shownMessage = Platform::localizedString(*outcome.failureMessage);
    }
    if (!outcome.completed()) {
        // Nothing more will be tried: the request ends as on Cancel.
        action.cancel();
    }

    if (json) {
        writeAddOutcomeJson(outcome, inbox.storageMode(), shownMessage, draft.rejectedFiles, out);
        std::fflush(out);
    }
    if (shownMessage) {
        writeLine(err, *shownMessage);
    }
    if (!outcome.failureCause.isEmpty()) {
        writeLine(err, outcome.failureCause);
    }
    if (outcome.completed()) {
        return exitCompleted;
    }
    // Not completed: the status tells a failed Add apart from nothing to add.
    return addable ? exitAddFailed : exitNothingToAdd;
}

} // namespace BrenvoShare
