/*
 * Drives the share panel's controller end to end against a real inbox on disk, with a notification
 * poster and an extension context that record what they are given. Each test builds input items
 * from PDF, text and link attachments, starts the controller and waits for its draft. It then
 * clicks or types in panel controls found by object name, and checks what reached the inbox, the
 * pending list, the poster and the context. FaultyInbox fails a chosen inbox operation, and its
 * FaultyFileOperations fails a chosen file operation beneath it, so Add can be shown to store all
 * or nothing. HeldLoads holds attachment loads back and later runs them on another thread, to test
 * late completions and the panel's size while loading. The fixture clears the inbox folders before
 * and after each test, so no test sees another's files.
 */
#include "BrenvoShare/Panel/ShareViewController.h"

#include "BrenvoShare/Controller/ShareExtensionContext.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "BrenvoShare/Inbox/SystemShareInbox.h"
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "BrenvoShare/Panel/TextArea.h"
#include "Platform/Items/ExtensionItem.h"
#include "Platform/Notifications/NotificationPoster.h"
#include "tests/Support/Controls.h"
#include "tests/Support/FaultyFileOperations.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>

namespace BrenvoShare {
namespace {

using Testing::control;

using Platform::ExtensionItem;
using Platform::ItemProvider;
using Platform::TypeIdentifier;

// As the panel shows it: the size joined to its unit by a no-break space.
const QString pdfMessage = QStringLiteral(
    "The PDF could not be saved. Choose an unlocked PDF smaller than 50\u00A0MB and try again.");
// The sentence the panel shows when the text cannot be added to the pending list; the loop test
// expects it only when the fourth operation, the append, fails.
const QString importMessage = QString::fromUtf16(ShareViewController::importNotSavedMessage);

// Keeps each posted notification name in order, so tests can require exactly one inbox-changed
// post after an Add and none after a failure or cancel.
class RecordingPoster : public Platform::NotificationPoster
{
public:
    void post(const QString& name) override { names.append(name); }
    QStringList names;
};

// Hands the controller the items a test put in `items` and records how the request ends:
// completions are counted, and each cancellation keeps its error code, which tests expect to be
// userCancelled.
class RecordingContext : public ShareExtensionContext
{
public:
    std::vector<std::any> inputItems() const override { return items; }
    void completeRequest() override { ++completed; }
    void cancelRequest(const Platform::CocoaError& error) override { cancelCodes.append(error.code()); }

    std::vector<std::any> items;
    int completed = 0;
    QList<int> cancelCodes;
};

// The real inbox (fallback storage in this process's private data folder, unless told to use the
// app group's), with the operation
// numbered `failAt` (from 1: saves, removals and appends alike) failing instead, and removals
// failing throughout when asked. Keeps a log of what was asked: "save", "remove", "append",
// with "!" for a failure. Its file operations are `files`, which can fail one of their own.
class FaultyInbox : public ShareInbox
{
public:
    InboxStorageMode storageMode() const override { return m_real->storageMode(); }

    SharedDocument saveSharedDocument(const Platform::FileDescriptor& source, const QString& name) override
    {
        step(QStringLiteral("save"), false);
        return m_real->saveSharedDocument(source, name);
    }

    void removeSharedDocument(const QUrl& url) override
    {
        step(QStringLiteral("remove"), failRemovals);
        m_real->removeSharedDocument(url);
    }

    QStringList loadPendingItems() const override { return m_real->loadPendingItems(); }

    void appendPendingItem(const QString& text) override
    {
        step(QStringLiteral("append"), false);
        m_real->appendPendingItem(text);
    }

    // Rebuilds the real inbox in the given mode over the same file operations; the operation
    // counter and log are left as they are.
    void useStorage(InboxStorageMode mode) { m_real.emplace(mode, files); }

    // Counts operations afresh from the next one on.
    void reset(int failingOperation)
    {
        // A value of 0 never matches, because the counter is already 1 at the first operation, so
        // reset(0) turns failing off, failRemovals aside.
        failAt = failingOperation;
        m_operations = 0;
        log.clear();
    }

    int failAt = 0;
    // Makes each removal fail whatever failAt is; the real removal is then skipped, so the copy
    // stays on disk.
    bool failRemovals = false;
    QStringList log;
    Testing::FaultyFileOperations files;

private:
    // Runs before the real operation, so a failed one never reaches the disk. Each counted
    // operation raises the count by one; loads and storageMode pass through uncounted. Example:
    // with failAt 2 and two saves, the log reads save, save!, and the second save throws a
    // no-permission Cocoa error wrapped as an InboxError.
    void step(const QString& operation, bool fail)
    {
        ++m_operations;
        if (fail || m_operations == failAt) {
            log.append(operation + u'!');
            throw InboxError::cocoa(Platform::CocoaError::fileWriteNoPermission);
        }
        log.append(operation);
    }

    // Declared after files, so files is already constructed when this inbox is built with it;
    // optional lets useStorage rebuild it in another mode.
    std::optional<SystemShareInbox> m_real{std::in_place, InboxStorageMode::fallback, files};
    int m_operations = 0;
};

// Each name gives different PDF bytes, so a stored copy can be matched to its source by content.
QByteArray pdfBytes(const QString& name)
{
    return Testing::minimalPdf(name.toUtf8());
}

// With an executor, the provider hands its load completions to it, which is how HeldLoads holds
// them back. The source file is written under sources/, and the suggested name is the bare name,
// which the stored copy's file name ends with (e.g. '-Paper.pdf').
std::shared_ptr<ItemProvider> pdfAttachment(const QString& name, Platform::Executor executor = {})
{
    auto provider =
        executor ? std::make_shared<ItemProvider>(std::move(executor)) : std::make_shared<ItemProvider>();
    provider->registerFileRepresentation(
        TypeIdentifier::pdf(),
        Testing::writeFile(QStringLiteral("sources/") + name + QStringLiteral(".pdf"), pdfBytes(name)));
    provider->setSuggestedName(name);
    return provider;
}

std::shared_ptr<ItemProvider> textAttachment(const QString& text)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(TypeIdentifier::plainText(), Platform::ProvidedItem(text));
    return provider;
}

std::shared_ptr<ItemProvider> linkAttachment(const QString& link)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(TypeIdentifier::url(), Platform::ProvidedItem(Platform::Url(link)));
    return provider;
}

// Builds one extension item whose attachments keep the given order.
ExtensionItem item(QList<std::shared_ptr<ItemProvider>> attachments)
{
    ExtensionItem extensionItem;
    for (const auto& attachment : attachments) {
        extensionItem.attachments.append(attachment);
    }
    return extensionItem;
}

class ShareViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { clearInbox(); }
    // The controller is destroyed before the folders are cleared; each test that needs one makes
    // it again.
    void TearDown() override
    {
        controller.reset();
        clearInbox();
    }

    // Removes the fallback inbox folder and the group containers, which empties both the stored
    // documents and the pending list for the next test or loop round.
    static void clearInbox()
    {
        QDir(Testing::sandboxDirectory() + QStringLiteral("/data/Brenvo")).removeRecursively();
        QDir(Testing::sandboxDirectory() + QStringLiteral("/data/group-containers")).removeRecursively();
    }

    // Makes a controller for the items and waits until it shows the loaded draft.
    void start(std::vector<std::any> items)
    {
        // The items go into the context before the controller is made and loaded.
        context.items = std::move(items);
        makeController();
        // The spy exists before viewDidLoad so no emission is lost; a failed ASSERT here returns
        // from start only, and the calling test carries on.
        QSignalSpy shown(controller.get(), &ShareViewController::draftShown);
        controller->viewDidLoad();
        ASSERT_TRUE(shown.wait(10000));
    }

    // Makes the controller, sizing the panel as the window does.
    void makeController()
    {
        controller = std::make_unique<ShareViewController>(inbox, poster, &context);
        // Keeps the last size the controller asked for, so tests can check the panel is sized to
        // the view's fitting size.
        QObject::connect(controller.get(), &ShareViewController::preferredContentSizeChanged,
                         [this](QSize size) { panelSize = size; });
    }

    ShareComposeView& view() const { return *controller->view(); }
    // Clicks Add with the mouse, so a disabled button ignores the click.
    void pressAdd() const { QTest::mouseClick(control<QPushButton>(view(), "share.add"), Qt::LeftButton); }

    // In app-group mode too, documents go to the fallback folder when the group container cannot be made.
    QStringList storedDocuments() const
    {
        // Lists files only, so an empty folder left behind does not count, and includes hidden
        // ones, so a leftover dot-named file does.
        QStringList stored =
            QDir(sharedDocumentsDirectory(InboxStorageMode::fallback)).entryList(QDir::Files | QDir::Hidden);
        if (inbox.storageMode() == InboxStorageMode::appGroup) {
            stored += QDir(sharedDocumentsDirectory(InboxStorageMode::appGroup))
                          .entryList(QDir::Files | QDir::Hidden);
        }
        return stored;
    }

    QStringList pendingItems() const { return inbox.loadPendingItems(); }

    FaultyInbox inbox;
    RecordingPoster poster;
    RecordingContext context;
    std::unique_ptr<ShareViewController> controller;
    QSize panelSize;
};

// With no items the draft is empty, the notice shows and Add is disabled; Cancel ends the request
// with userCancelled and touches neither the inbox nor the poster.
TEST_F(ShareViewControllerTest, NothingUsableShowsTheNoticeAndOnlyCancelWorks)
{
    start({});
    EXPECT_EQ(controller->draft(), ShareDraft{});
    EXPECT_TRUE(control<QWidget>(view(), "share.errorRow")->isVisibleTo(&view()));
    EXPECT_EQ(control<QLabel>(view(), "share.error")->text(), QString::fromUtf16(nothingSharedNotice));
    EXPECT_FALSE(control<QPushButton>(view(), "share.add")->isEnabled());
    EXPECT_EQ(panelSize, view().fittingSize());

    QTest::mouseClick(control<QPushButton>(view(), "share.cancel"), Qt::LeftButton);
    EXPECT_EQ(context.cancelCodes, QList<int>{Platform::CocoaError::userCancelled});
    EXPECT_EQ(context.completed, 0);
    EXPECT_TRUE(poster.names.isEmpty());
    EXPECT_TRUE(inbox.log.isEmpty());
}

// A single input that is not an ExtensionItem empties the whole input, so even the text attachment
// in the item beside it is dropped.
TEST_F(ShareViewControllerTest, AnItemOfAnotherKindMeansNoItemsAtAll)
{
    start({item({textAttachment(QStringLiteral("Kept?"))}), std::any(42)});
    EXPECT_EQ(controller->draft(), ShareDraft{});
    EXPECT_EQ(control<QLabel>(view(), "share.error")->text(), QString::fromUtf16(nothingSharedNotice));
}

// The link is not turned into text: the text area stays hidden, and Add stores one copy of the PDF
// with its bytes intact and adds no pending item.
TEST_F(ShareViewControllerTest, PdfAndLinkStoreTheDocumentAloneAndComplete)
{
    start({item(
        {pdfAttachment(QStringLiteral("Paper")), linkAttachment(QStringLiteral("https://example.com/x"))})});
    EXPECT_TRUE(view().text().isEmpty());
    EXPECT_TRUE(control<TextArea>(view(), "share.textArea")->isHidden());
    EXPECT_EQ(view().documentCount(), 1);
    EXPECT_FALSE(control<QWidget>(view(), "share.errorRow")->isVisibleTo(&view()));

    pressAdd();

    const QStringList stored = storedDocuments();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].endsWith(QStringLiteral("-Paper.pdf"))) << stored[0].toStdString();
    QFile copy(sharedDocumentsDirectory(InboxStorageMode::fallback) + u'/' + stored[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), pdfBytes(QStringLiteral("Paper")));
    EXPECT_TRUE(pendingItems().isEmpty()) << "documents alone leave no pending item";
    EXPECT_EQ(poster.names, QStringList{inboxChangedNotificationName()});
    EXPECT_EQ(context.completed, 1);
}

// Loading reads the shared PDF and writes nothing, so an inbox that cannot take it (here a file
// stands where the inbox folder belongs) does not turn it away: Add fails with the PDF sentence
// and stores nothing, and once the inbox is mended, Add again stores it.
TEST_F(ShareViewControllerTest, AReadablePdfLoadsWhateverTheInboxsStateAndAddCanBeRetried)
{
    // A plain file at the inbox folder's path makes creating that folder fail.
    const QString inboxFolder = Testing::sandboxDirectory() + QStringLiteral("/data/Brenvo");
    QDir().mkpath(QFileInfo(inboxFolder).path());
    {
        QFile blocker(inboxFolder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    start({item({pdfAttachment(QStringLiteral("Paper")), textAttachment(QStringLiteral("Notes"))})});
    EXPECT_EQ(view().documentCount(), 1);
    EXPECT_TRUE(controller->draft().rejectedFiles.isEmpty());

    pressAdd();
    EXPECT_EQ(control<QLabel>(view(), "share.error")->text(), pdfMessage);
    EXPECT_EQ(context.completed, 0);
    EXPECT_TRUE(poster.names.isEmpty());

    // Removing the blocking file mends the inbox; the same draft is then stored by the second Add,
    // text included.
    ASSERT_TRUE(QFile::remove(inboxFolder));
    pressAdd();
    EXPECT_EQ(context.completed, 1);
    ASSERT_EQ(storedDocuments().size(), 1);
    QFile copy(sharedDocumentsDirectory(InboxStorageMode::fallback) + u'/' + storedDocuments()[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), pdfBytes(QStringLiteral("Paper")));
    EXPECT_EQ(pendingItems(), QStringList{QStringLiteral("Notes")});
}

TEST_F(ShareViewControllerTest, TheEditedTextIsStoredTrimmed)
{
    start({item({textAttachment(QStringLiteral("Original"))})});
    // The edit is made after loading, so Add must take the text from the view, not from the loaded
    // draft. Trimming drops the newlines, spaces, the line separator U+2028 and the tab around the
    // words.
    control<QPlainTextEdit>(view(), "share.text")
        ->setPlainText(QStringLiteral("\n\n  Edited by hand \u2028\n\t\n"));
    pressAdd();
    EXPECT_EQ(pendingItems(), QStringList{QStringLiteral("Edited by hand")});
    EXPECT_EQ(context.completed, 1);
    EXPECT_EQ(poster.names.size(), 1);
}

// Fails the inbox's first, second, ... operation of one Add until an Add gets through. After
// every failure: nothing stored, pending list unchanged, nothing posted, the one sentence shown,
// and the draft, its open PDFs and the text kept; then a second Add stores everything.
TEST_F(ShareViewControllerTest, AddIsAllOrNothingWhicheverOperationFails)
{
    const QString text = QStringLiteral("Summary of chapter 4");
    // Expected inbox logs for failAt 1 to 4: three saves, then the append, and after a failure one
    // removal per copy already saved; e.g. a failing third save is followed by two removals.
    const QStringList expectedLogs[] = {
        {QStringLiteral("save!")},
        {QStringLiteral("save"), QStringLiteral("save!"), QStringLiteral("remove")},
        {QStringLiteral("save"), QStringLiteral("save"), QStringLiteral("save!"), QStringLiteral("remove"),
         QStringLiteral("remove")},
        {QStringLiteral("save"), QStringLiteral("save"), QStringLiteral("save"), QStringLiteral("append!"),
         QStringLiteral("remove"), QStringLiteral("remove"), QStringLiteral("remove")},
    };
    // failAt lives outside the loop so the test can check, after the break, how far it got.
    int failAt = 1;
    for (;; ++failAt) {
        SCOPED_TRACE(failAt);
        clearInbox();
        // Seeds the pending list with an earlier entry; this append is counted too, which is why
        // reset comes after it.
        inbox.appendPendingItem(QStringLiteral("Earlier import"));
        const QStringList pendingBefore = pendingItems();
        start({item({pdfAttachment(QStringLiteral("One")), textAttachment(text),
                     pdfAttachment(QStringLiteral("Two")), pdfAttachment(QStringLiteral("Three"))})});
        ASSERT_EQ(view().documentCount(), 3);
        const ShareDraft draft = controller->draft();
        // Counting starts here, after seeding and loading, so operation 1 is the first save of
        // this Add.
        inbox.reset(failAt);

        pressAdd();
        // Once failAt passes the last operation, nothing fails and the first Add completes, ending
        // the loop at failAt 5.
        if (context.completed == 1) {
            break;
        }
        // Guards the index into expectedLogs.
        ASSERT_LE(failAt, 4) << "Add has only four operations that can fail";
        EXPECT_EQ(inbox.log, expectedLogs[failAt - 1]);
        EXPECT_TRUE(storedDocuments().isEmpty()) << storedDocuments().join(u' ').toStdString();
        EXPECT_EQ(pendingItems(), pendingBefore);
        EXPECT_TRUE(poster.names.isEmpty());
        // Operations 1 to 3 are saves and show the PDF sentence; operation 4 is the append and
        // shows the import sentence.
        EXPECT_EQ(control<QLabel>(view(), "share.error")->text(), failAt <= 3 ? pdfMessage : importMessage);
        EXPECT_TRUE(control<QWidget>(view(), "share.errorRow")->isVisibleTo(&view()));
        EXPECT_FALSE(control<QWidget>(view(), "share.spinner")->isVisibleTo(&view()));
        EXPECT_TRUE(control<QPushButton>(view(), "share.add")->isEnabled());
        EXPECT_EQ(view().text(), text);
        EXPECT_EQ(controller->draft(), draft);
        for (const ShareDraftDocument& document : draft.documents) {
            EXPECT_TRUE(document.file && document.file->isValid()) << "the PDFs stay open";
        }
        EXPECT_EQ(panelSize, view().fittingSize());

        // Turns failing off and clears the log, so the retry's log holds only its own operations.
        inbox.reset(0);
        pressAdd();
        EXPECT_EQ(context.completed, 1);
        EXPECT_EQ(inbox.log, (QStringList{QStringLiteral("save"), QStringLiteral("save"),
                                          QStringLiteral("save"), QStringLiteral("append")}))
            << "the second Add starts over from the first document";
        EXPECT_EQ(storedDocuments().size(), 3);
        EXPECT_EQ(pendingItems(), pendingBefore + QStringList{text});
        EXPECT_EQ(poster.names, QStringList{inboxChangedNotificationName()});
        EXPECT_FALSE(control<QWidget>(view(), "share.errorRow")->isVisibleTo(&view()));
        // A fresh context and poster for the next round; start then makes a new controller.
        context = RecordingContext();
        poster.names.clear();
    }
    EXPECT_EQ(failAt, 5);
    EXPECT_EQ(storedDocuments().size(), 3);
}

// The same below the inbox, in both storage modes: a clean Add is counted in file operations
// (every open, copy, sync, rename and removal in every folder, and in app-group mode SQLite's
// every open, read, write and sync of the suite's files), then each of them fails in turn, as
// SQLite's own tests fail the Nth I/O call. A failure that the Add cannot pass over leaves nothing
// stored, the pending list as it was, nothing posted and one sentence shown, and a second Add
// stores all; one that it can (the removal of an emptied staging folder) still stores everything
// once. The failures include the sync of the append's commit: the text must then be in no
// connection's list, also one that reads the WAL afresh, so that the second Add adds it once.
TEST_F(ShareViewControllerTest, AddIsAllOrNothingWhicheverFileOperationFails)
{
    const QString text = QStringLiteral("Summary of chapter 4");
    const QStringList pendingBefore{QStringLiteral("Earlier import")};
    // Each round starts from a cleared inbox seeded with one pending entry, with file failures off
    // while seeding and loading; only the Add runs with failAt set.
    const auto addOnce = [&](int failAt) {
        clearInbox();
        inbox.files.reset(0);
        inbox.appendPendingItem(pendingBefore.first());
        context = RecordingContext();
        poster.names.clear();
        start({item({pdfAttachment(QStringLiteral("One")), textAttachment(text),
                     pdfAttachment(QStringLiteral("Two"))})});
        inbox.files.reset(failAt);
        pressAdd();
    };
    // Returns the first log entry marked with '!', or an empty string when no file operation
    // failed.
    const auto failedOperation = [&] {
        const QStringList log = inbox.files.log();
        const auto failed =
            std::find_if(log.begin(), log.end(), [](const QString& name) { return name.endsWith(u'!'); });
        return failed != log.end() ? *failed : QString();
    };
    // Log entries for SQLite's write and sync of the write-ahead log file, which a clean Add
    // reaches only in app-group mode.
    const QString walWrite = QStringLiteral("sqlite-write:defaults.sqlite3-wal");
    const QString walSync = QStringLiteral("sqlite-sync:defaults.sqlite3-wal");

    for (const InboxStorageMode mode : {InboxStorageMode::fallback, InboxStorageMode::appGroup}) {
        SCOPED_TRACE(storageModeNames.name(mode).toStdString());
        // Rebuilds the real inbox over the same file operations, so counts and failures apply in
        // the new mode.
        inbox.useStorage(mode);
        addOnce(0);
        ASSERT_EQ(context.completed, 1);
        // The clean Add's log sets how many file operations there are to fail, one per round
        // below.
        const QStringList cleanAdd = inbox.files.log();
        const auto operations = static_cast<int>(cleanAdd.size());
        EXPECT_GT(operations, 20) << cleanAdd.join(u' ').toStdString();
        EXPECT_EQ(cleanAdd.contains(walWrite), mode == InboxStorageMode::appGroup)
            << cleanAdd.join(u' ').toStdString();

        QStringList failedOperations;
        for (int failAt = 1; failAt <= operations; ++failAt) {
            SCOPED_TRACE(failAt);
            addOnce(failAt);
            // A failure the Add passes over completes it at once; only failed Adds are checked for
            // rollback and retried.
            if (context.completed == 0) {
                failedOperations.append(failedOperation());
                SCOPED_TRACE(inbox.files.log().join(u' ').toStdString());
                EXPECT_TRUE(storedDocuments().isEmpty()) << storedDocuments().join(u' ').toStdString();
                EXPECT_TRUE(poster.names.isEmpty());
                const QString shown = control<QLabel>(view(), "share.error")->text();
                EXPECT_TRUE(shown == pdfMessage || shown == importMessage) << shown.toStdString();
                EXPECT_TRUE(control<QPushButton>(view(), "share.add")->isEnabled());
                EXPECT_EQ(pendingItems(), pendingBefore);
                inbox.files.reset(0);
                pressAdd();
                // A failed retry ends the whole test, since ASSERT returns from the test body.
                ASSERT_EQ(context.completed, 1);
            }
            // Both paths must end alike: two stored copies, the text added once after the earlier
            // entry, and one post.
            EXPECT_EQ(storedDocuments().size(), 2);
            EXPECT_EQ(pendingItems(), pendingBefore + QStringList{text});
            EXPECT_EQ(poster.names, QStringList{inboxChangedNotificationName()});
        }
        // More than half the operations must be ones the Add cannot pass over; e.g. with 25
        // operations, at least 13 failed Adds.
        EXPECT_GT(failedOperations.size(), operations / 2);
        // Failing the WAL write or its sync must fail the Add in app-group mode; in fallback mode
        // neither occurs.
        for (const QString& walOperation : {walWrite, walSync}) {
            EXPECT_EQ(failedOperations.contains(walOperation + u'!'), mode == InboxStorageMode::appGroup)
                << failedOperations.join(u' ').toStdString();
        }
    }
}

// The second save fails and, with removals failing too, the first copy cannot be rolled back: it
// stays on disk, yet the PDF sentence shows and the request is neither completed nor posted.
TEST_F(ShareViewControllerTest, ACopyThatCannotBeRemovedStaysAndTheMessageStillShows)
{
    start({item({pdfAttachment(QStringLiteral("One")), pdfAttachment(QStringLiteral("Two"))})});
    inbox.reset(2);
    inbox.failRemovals = true;
    pressAdd();
    EXPECT_EQ(inbox.log,
              (QStringList{QStringLiteral("save"), QStringLiteral("save!"), QStringLiteral("remove!")}));
    EXPECT_EQ(storedDocuments().size(), 1);
    EXPECT_EQ(control<QLabel>(view(), "share.error")->text(), pdfMessage);
    EXPECT_TRUE(poster.names.isEmpty());
    EXPECT_EQ(context.completed, 0);
}

// Escape in the text field cancels as the Cancel button does, and runs no inbox operation.
TEST_F(ShareViewControllerTest, CancelStoresNothing)
{
    start({item({pdfAttachment(QStringLiteral("Paper")), textAttachment(QStringLiteral("Notes"))})});
    QTest::keyClick(control<QPlainTextEdit>(view(), "share.text"), Qt::Key_Escape);
    EXPECT_EQ(context.cancelCodes, QList<int>{Platform::CocoaError::userCancelled});
    EXPECT_EQ(context.completed, 0);
    EXPECT_TRUE(inbox.log.isEmpty());
    EXPECT_TRUE(storedDocuments().isEmpty());
    EXPECT_TRUE(pendingItems().isEmpty());
    EXPECT_TRUE(poster.names.isEmpty());
}

// Checked straight after viewDidLoad without processing events: the spinner shows, Add is disabled
// and the panel already has its loading size; Cancel works in that state.
TEST_F(ShareViewControllerTest, CancelWhileLoadingCancelsTheRequest)
{
    context.items = {item({textAttachment(QStringLiteral("Slow"))})};
    makeController();
    controller->viewDidLoad();
    EXPECT_TRUE(control<QWidget>(view(), "share.spinner")->isVisibleTo(&view()));
    EXPECT_FALSE(control<QPushButton>(view(), "share.add")->isEnabled());
    EXPECT_EQ(panelSize, view().fittingSize()) << "the loading panel's size";
    QTest::mouseClick(control<QPushButton>(view(), "share.cancel"), Qt::LeftButton);
    EXPECT_EQ(context.cancelCodes, QList<int>{Platform::CocoaError::userCancelled});
}

// Loads whose completions are held until released, then run on another thread.
class HeldLoads
{
public:
    // The returned executor captures this object, so it must outlive each load that uses it; work
    // is queued under the same lock that release takes.
    Platform::Executor executor()
    {
        return [this](std::function<void()> work) {
            const std::lock_guard lock(m_lock);
            m_held.push_back(std::move(work));
        };
    }

    // Runs the held completions on a worker thread, then lets the main queue deliver.
    void release()
    {
        // The worker holds the lock while running the work, so nothing is queued mid-run; join
        // returns only after all of it ran, and processEvents then delivers what it handed to the
        // main thread.
        std::thread worker([this] {
            const std::lock_guard lock(m_lock);
            for (auto& work : m_held) {
                work();
            }
            m_held.clear();
        });
        worker.join();
        QApplication::processEvents();
    }

private:
    std::mutex m_lock;
    std::vector<std::function<void()>> m_held;
};

TEST_F(ShareViewControllerTest, ALateCompletionAfterTheControllerIsGoneDoesNothing)
{
    // Runs once with the controller alive and once with it destroyed before the held load
    // completes; neither case may end the request or touch the inbox.
    for (const bool controllerGone : {false, true}) {
        SCOPED_TRACE(controllerGone);
        HeldLoads loads;
        context = RecordingContext();
        context.items = {item({pdfAttachment(QStringLiteral("Late"), loads.executor())})};
        // Made directly rather than through start, which would wait for a draft that is held back.
        controller = std::make_unique<ShareViewController>(inbox, poster, &context);
        int shown = 0;
        QObject::connect(controller.get(), &ShareViewController::draftShown, [&shown] { ++shown; });
        controller->viewDidLoad();
        if (controllerGone) {
            controller.reset();
        }

        loads.release();

        EXPECT_EQ(shown, controllerGone ? 0 : 1);
        EXPECT_EQ(context.completed, 0);
        EXPECT_TRUE(context.cancelCodes.isEmpty());
        EXPECT_TRUE(inbox.log.isEmpty());
    }
}

// One PDF loads at once, the other is held back: the window's size stays from the first layout to
// the loaded draft.
TEST_F(ShareViewControllerTest, WhileLoadingTheSizeStays)
{
    HeldLoads loads;
    context.items = {
        item({pdfAttachment(QStringLiteral("Quick")), pdfAttachment(QStringLiteral("Held"), loads.executor()),
              textAttachment(QStringLiteral("Notes"))})};
    // Made directly so each size change, from the first layout on, lands in heights.
    controller = std::make_unique<ShareViewController>(inbox, poster, &context);
    QList<int> heights;
    QObject::connect(controller.get(), &ShareViewController::preferredContentSizeChanged,
                     [&heights](QSize size) { heights.append(size.height()); });
    QSignalSpy shown(controller.get(), &ShareViewController::draftShown);
    controller->viewDidLoad();

    loads.release();
    // release already processes events, so draftShown may have been emitted before this line; the
    // count is checked first, since wait only sees a new emission.
    ASSERT_TRUE(shown.count() == 1 || shown.wait(10000));
    // Sizes must have been reported at least twice, from the first layout through to the loaded
    // draft.
    ASSERT_GE(heights.size(), 2);
    for (int height : heights) {
        EXPECT_EQ(height, heights.first())
            << "heights over time: "
            << ::testing::PrintToString(std::vector<int>(heights.begin(), heights.end()));
    }
    // Ends the request by cancelling.
    QTest::mouseClick(control<QPushButton>(view(), "share.cancel"), Qt::LeftButton);
}

TEST_F(ShareViewControllerTest, WithoutAContextAddStillStoresTheImport)
{
    // With no context there are no input items, so the nothing-shared notice shows, yet typed text
    // can still be added.
    controller = std::make_unique<ShareViewController>(inbox, poster, nullptr);
    QSignalSpy shown(controller.get(), &ShareViewController::draftShown);
    controller->viewDidLoad();
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(control<QLabel>(view(), "share.error")->text(), QString::fromUtf16(nothingSharedNotice));
    QTest::keyClicks(control<QPlainTextEdit>(view(), "share.text"), QStringLiteral("Typed"));
    // Ctrl+Return in the text field acts as Add.
    QTest::keyClick(control<QPlainTextEdit>(view(), "share.text"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pendingItems(), QStringList{QStringLiteral("Typed")});
    EXPECT_EQ(poster.names.size(), 1);
    EXPECT_FALSE(control<QWidget>(view(), "share.errorRow")->isVisibleTo(&view())) << "Add clears the notice";
    // Cancel is pressed with no context to report to.
    QTest::mouseClick(control<QPushButton>(view(), "share.cancel"), Qt::LeftButton);
}

} // namespace
} // namespace BrenvoShare
