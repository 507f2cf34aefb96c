/*
 * Drives a ShareComposeView on screen through its states. It starts busy with a spinner, is filled
 * by applyDraft, goes back to busy through enterBusyState, and shows errors through
 * showErrorMessage. Widgets are found by object name through Testing::control. The Add and Cancel
 * callbacks only count their calls, so keyboard, mouse and focus behaviour is checked through
 * those counts. Further groups cover sizing through fittingSize and reserveLayout, the naming and
 * shortening of document rows, accessibility names and roles, contrast in a light and a dark
 * palette, and layout direction under two locales.
 */
#include "BrenvoShare/Panel/ShareComposeView.h"

#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Panel/BusyIndicator.h"
#include "BrenvoShare/Panel/DocumentRow.h"
#include "BrenvoShare/Panel/ElidedLabel.h"
#include "BrenvoShare/Panel/FocusRing.h"
#include "BrenvoShare/Panel/TextArea.h"
#include "tests/Support/ContrastRatio.h"
#include "tests/Support/Controls.h"
#include "tests/Support/DarkPalette.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/WaitFor.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// The default byte count of 1,234,567 gives rows a realistic size. The URL only has to be well
// formed: no test creates the file.
ShareDraftDocument pdf(const QString& name, qint64 byteCount = 1'234'567)
{
    return ShareDraftDocument{
        QUrl::fromLocalFile(QStringLiteral("/tmp/share/") + name + QStringLiteral(".pdf")), name, byteCount,
        nullptr};
}

// Only providerText is set, so the view opens with the text area shown and the focus in the text.
ShareDraft textDraft(const QString& text)
{
    ShareDraft draft;
    draft.providerText = text;
    return draft;
}

// The link is set next to the documents. Because a document suppresses the link in composeText,
// the text of such a draft stays empty, as the TwoPdfsAlone row expects.
ShareDraft pdfDraft(QList<ShareDraftDocument> documents)
{
    ShareDraft draft;
    draft.documents = std::move(documents);
    draft.link = QStringLiteral("https://example.com/paper");
    return draft;
}

using Testing::control;

// A shown, active panel with counting actions.
class ComposeViewTest : public ::testing::Test
{
protected:
    // The callbacks are installed before the view is shown. The window must be active before any
    // test sends keys or checks QApplication::focusWidget, which is why the wait is asserted.
    void SetUp() override
    {
        view.setOnAdd([this] { ++adds; });
        view.setOnCancel([this] { ++cancels; });
        view.show();
        QApplication::setActiveWindow(&view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    // Rows are looked up under the scroll area's content widget. Tests compare them by index with
    // the draft's document order.
    QList<DocumentRow*> rows() const
    {
        return control<QScrollArea>(view, "share.documents")->widget()->findChildren<DocumentRow*>();
    }

    // Each test gets a fresh view, and adds and cancels count the calls to the Add and Cancel
    // callbacks.
    ShareComposeView view;
    int adds = 0;
    int cancels = 0;
};

TEST_F(ComposeViewTest, StartsBusyWithPlaceholderAndHiddenRows)
{
    auto* spinner = control<BusyIndicator>(view, "share.spinner");
    EXPECT_TRUE(spinner->isVisible());
    // Grabbing a frame and waiting for a different one shows that the spinner animates rather than
    // merely being visible.
    const QImage firstFrame = spinner->grab().toImage();
    EXPECT_TRUE(Testing::waitFor([&] { return spinner->grab().toImage() != firstFrame; }))
        << "the spinner turns";
    EXPECT_TRUE(control<QLabel>(view, "share.placeholder")->isVisible());
    // While busy the text is read-only and Add is disabled, but Cancel stays enabled.
    EXPECT_TRUE(control<QPlainTextEdit>(view, "share.text")->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(view, "share.add")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(view, "share.cancel")->isEnabled());
    EXPECT_FALSE(control<QScrollArea>(view, "share.documents")->isVisible());
    EXPECT_FALSE(control<QWidget>(view, "share.errorRow")->isVisible());
    EXPECT_TRUE(control<TextArea>(view, "share.textArea")->isVisible());

    // Cancel works even before any draft has arrived.
    QTest::mouseClick(control<QPushButton>(view, "share.cancel"), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
}

// Per row: the text expected from the view, whether the text area is shown, the number of document
// rows, whether Add is enabled, and the object name of the widget expected to hold the focus.
struct DraftRow
{
    const char* name;
    ShareDraft draft;
    QString text;
    bool textAreaShown;
    int rowCount;
    bool addEnabled;
    const char* focus;
};

class ComposeViewDraftTest : public ComposeViewTest, public ::testing::WithParamInterface<DraftRow>
{};

TEST_P(ComposeViewDraftTest, ShowsDraftAndLeavesBusyState)
{
    const DraftRow& row = GetParam();
    // A single applyDraft call must also leave the busy state that the view starts in.
    view.applyDraft(row.draft);

    EXPECT_FALSE(control<BusyIndicator>(view, "share.spinner")->isVisible());
    EXPECT_FALSE(control<QPlainTextEdit>(view, "share.text")->isReadOnly());
    EXPECT_EQ(view.text(), row.text);
    // The placeholder shows only when the text area is visible and holds no text, so it stays
    // hidden when PDFs come alone.
    EXPECT_EQ(control<QLabel>(view, "share.placeholder")->isVisible(),
              row.textAreaShown && row.text.isEmpty());
    EXPECT_EQ(control<TextArea>(view, "share.textArea")->isVisible(), row.textAreaShown);
    EXPECT_EQ(control<QScrollArea>(view, "share.documents")->isVisible(), row.rowCount > 0);
    EXPECT_EQ(view.documentCount(), row.rowCount);
    ASSERT_EQ(rows().size(), row.rowCount);
    for (int i = 0; i < row.rowCount; ++i) {
        EXPECT_EQ(control<ElidedLabel>(*rows()[i], "share.documentName")->text(), row.draft.documents[i].name)
            << "rows keep draft order";
    }
    EXPECT_EQ(control<QPushButton>(view, "share.add")->isEnabled(), row.addEnabled);
    // Where the focus lands depends on the draft: on the text when the text area is shown, on Add
    // when PDFs come alone.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(view, row.focus));
    EXPECT_FALSE(control<QWidget>(view, "share.errorRow")->isVisible())
        << "applyDraft leaves the error display alone";
}

// TwoPdfsAlone hides the text area and puts the focus on Add. Nothing keeps the text area but
// leaves Add disabled, since there is neither text nor a document.
const DraftRow draftRows[] = {
    {"TextOnly", textDraft(QStringLiteral("Photosynthesis")), QStringLiteral("Photosynthesis"), true, 0, true,
     "share.text"},
    {"TwoPdfsAlone", pdfDraft({pdf(QStringLiteral("First")), pdf(QStringLiteral("Second"))}), QString(),
     false, 2, true, "share.add"},
    {"PdfWithText",
     [] {
         // The lambda is invoked in place so the row can hold a draft that has both a PDF and
         // provider text.
         ShareDraft draft = pdfDraft({pdf(QStringLiteral("Notes"))});
         draft.providerText = QStringLiteral("Chapter 3");
         return draft;
     }(),
     QStringLiteral("Chapter 3"), true, 1, true, "share.text"},
    {"Nothing", ShareDraft{}, QString(), true, 0, false, "share.text"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ComposeViewDraftTest, ::testing::ValuesIn(draftRows), Testing::RowName());

// A blank character hides the placeholder but leaves Add disabled. The first non-blank character
// enables Add, and clearing the text brings both back.
TEST_F(ComposeViewTest, TypingDecidesAddButBlanksOnlyHideThePlaceholder)
{
    view.applyDraft(ShareDraft{});
    QPlainTextEdit* text = control<QPlainTextEdit>(view, "share.text");

    QTest::keyClick(text, Qt::Key_Space);
    EXPECT_FALSE(control<QLabel>(view, "share.placeholder")->isVisible())
        << "a single space hides the placeholder";
    EXPECT_FALSE(control<QPushButton>(view, "share.add")->isEnabled());
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_Space);
    // Return inserts a plain "\n" into text(), between the two spaces.
    EXPECT_EQ(view.text(), QStringLiteral(" \n "));
    EXPECT_FALSE(control<QPushButton>(view, "share.add")->isEnabled());
    EXPECT_EQ(adds, 0);

    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_TRUE(control<QPushButton>(view, "share.add")->isEnabled());

    // A clear() made by code, not by a key, must update the placeholder and Add as well.
    text->clear();
    EXPECT_TRUE(control<QLabel>(view, "share.placeholder")->isVisible());
    EXPECT_FALSE(control<QPushButton>(view, "share.add")->isEnabled());
}

TEST_F(ComposeViewTest, TheTextIsTheComposeTextCharacterForCharacterUntilEdited)
{
    // Mixes a non-breaking space, a line separator, a paragraph separator, CRLF and a lone CR. All
    // of them must come back from text() exactly as applied.
    const QString shared = QString::fromUtf16(u"a\u00a0b\u2028c\u2029d\r\ne\rf");
    view.applyDraft(textDraft(shared));
    EXPECT_EQ(view.text(), shared);

    QTest::keyClicks(control<QPlainTextEdit>(view, "share.text"), QStringLiteral("g"));
    QTest::keyClick(control<QPlainTextEdit>(view, "share.text"), Qt::Key_Return);
    // Typing at the end appends "g" and a "\n" from Return, and the shared characters before them
    // stay as they were.
    EXPECT_EQ(view.text(), shared + QStringLiteral("g\n")) << "what was not touched keeps its characters";
}

TEST_F(ComposeViewTest, TabAndShiftTabMoveTheFocusThroughTheControls)
{
    // A single PDF row gives a list, but the Tab chain still runs text, Cancel, Add, back to text.
    // A list that does not scroll is no Tab stop, as ManyRowsScrollWithinTheScreen confirms.
    ShareDraft draft = textDraft(QStringLiteral("Hello"));
    draft.documents = {pdf(QStringLiteral("Paper"))};
    view.applyDraft(draft);
    ASSERT_EQ(QApplication::focusWidget(), control<QPlainTextEdit>(view, "share.text"));
    const char* const forward[] = {"share.cancel", "share.add", "share.text"};
    for (const char* name : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(view, name)) << name;
    }
    // Tab moves the focus and never inserts a tab character into the text.
    EXPECT_EQ(view.text(), QStringLiteral("Hello")) << "Tab types nothing";
    // Shift+Backtab walks the same chain in reverse, from the text back to Add.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(view, "share.add"));
}

// Opened with PDFs alone, Add has the focus, and both its focus and its being the default button are
// drawn from the first frame, before any key has been pressed.
TEST_F(ComposeViewTest, AddShowsItIsTheDefaultAndHasTheFocusFromTheStart)
{
    // PDFs alone, so Add receives the focus.
    view.applyDraft(pdfDraft({pdf(QStringLiteral("Paper"))}));
    auto* add = control<QPushButton>(view, "share.add");
    ASSERT_EQ(QApplication::focusWidget(), add);
    EXPECT_TRUE(add->isDefault());
    // initFrom builds the style state the button is painted with. State_KeyboardFocusChange must
    // already be set with no key pressed, or the focus ring would be missing from the first frame.
    QStyleOption drawn;
    drawn.initFrom(add);
    EXPECT_TRUE(drawn.state.testFlag(QStyle::State_HasFocus));
    EXPECT_TRUE(drawn.state.testFlag(QStyle::State_KeyboardFocusChange)) << "the focus ring is drawn";
}

TEST_F(ComposeViewTest, SecondDraftReplacesTheRows)
{
    // The second draft replaces the first one's two rows rather than adding to them.
    view.applyDraft(pdfDraft({pdf(QStringLiteral("A")), pdf(QStringLiteral("B"))}));
    view.applyDraft(pdfDraft({pdf(QStringLiteral("C"))}));
    // Pending events are processed before the rows are counted, so any deferred work from the
    // replacement has finished.
    QApplication::processEvents();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(control<ElidedLabel>(*rows()[0], "share.documentName")->text(), QStringLiteral("C"));
    EXPECT_EQ(view.documentCount(), 1);
}

// Busy with text present: Add is disabled, and performKeyEquivalent declines Ctrl+Return. Neither
// Ctrl+Return nor Return changes the read-only text or triggers Add.
TEST_F(ComposeViewTest, BusyDisablesAddAndPassesCtrlReturnOnButCancelWorks)
{
    view.applyDraft(textDraft(QStringLiteral("Some text")));
    view.enterBusyState();
    EXPECT_FALSE(control<QPushButton>(view, "share.add")->isEnabled());
    EXPECT_TRUE(control<QPlainTextEdit>(view, "share.text")->isReadOnly());

    QKeyEvent ctrlReturn(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(view.performKeyEquivalent(ctrlReturn));
    QTest::keyClick(control<QPlainTextEdit>(view, "share.text"), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(control<QPlainTextEdit>(view, "share.text"), Qt::Key_Return);
    EXPECT_EQ(adds, 0);
    EXPECT_EQ(view.text(), QStringLiteral("Some text"));

    QTest::keyClick(control<QPlainTextEdit>(view, "share.text"), Qt::Key_Escape);
    QTest::mouseClick(control<QPushButton>(view, "share.cancel"), Qt::LeftButton);
    // Two cancels, one from Escape in the text and one from the button, since Cancel stays live
    // while busy.
    EXPECT_EQ(cancels, 2);

    // Leaving the busy state enables Add again, because the draft's text is not blank.
    view.leaveBusyState();
    EXPECT_TRUE(control<QPushButton>(view, "share.add")->isEnabled());
}

// A view that is never shown and has no callbacks. Clicking Add must do nothing harmful.
// performKeyEquivalent still reports plain Ctrl+Return as handled, but not Ctrl+Shift+Return, nor
// Ctrl+Return carrying the Lock bit in its native modifiers.
TEST(ComposeViewActions, WithoutActionsAddDoesNothingButCtrlReturnIsHandled)
{
    ShareComposeView view;
    view.applyDraft(textDraft(QStringLiteral("Text")));
    QTest::mouseClick(control<QPushButton>(view, "share.add"), Qt::LeftButton);
    QKeyEvent ctrlReturn(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(view.performKeyEquivalent(ctrlReturn));
    QKeyEvent ctrlShiftReturn(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(view.performKeyEquivalent(ctrlShiftReturn));
    // As X11 reports Ctrl+Return with Caps Lock on: Control (bit 2) and Lock (bit 1).
    QKeyEvent ctrlReturnCapsLock(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, 36, 0xff0d,
                                 0x4 | 0x2);
    // Matches the CtrlReturnCapsLock row of the key classification: Caps Lock turns Ctrl+Return
    // into an ordinary key.
    EXPECT_FALSE(view.performKeyEquivalent(ctrlReturnCapsLock));
}

struct KeyRow
{
    const char* name;
    bool pdfsAlone;     // PDFs alone: Add has the focus; else the text area has it
    const char* target; // the widget that gets the key
    int key;
    Qt::KeyboardModifiers modifiers;
    int adds;
    int cancels;
    // insertsLine means the view's text changed after the key.
    bool insertsLine;
};

class ComposeViewKeyTest : public ComposeViewTest, public ::testing::WithParamInterface<KeyRow>
{};

TEST_P(ComposeViewKeyTest, Key)
{
    const KeyRow& row = GetParam();
    view.applyDraft(row.pdfsAlone ? pdfDraft({pdf(QStringLiteral("Paper"))})
                                  : textDraft(QStringLiteral("Hello")));
    // The name "panel" sends the key to the view itself rather than to a child.
    QWidget* target = qstrcmp(row.target, "panel") == 0 ? &view : control<QWidget>(view, row.target);
    // The focus moves to the target first, so the key arrives the way a user would send it.
    target->setFocus();
    const QString before = view.text();

    QTest::keyClick(target, Qt::Key(row.key), row.modifiers);

    EXPECT_EQ(adds, row.adds);
    EXPECT_EQ(cancels, row.cancels);
    // On failure, the view's text is printed to show what the key inserted.
    EXPECT_EQ(view.text() != before, row.insertsLine) << view.text().toStdString();
}

// Ctrl+Return adds wherever the focus is, even on Cancel. Return activates the focused button,
// adds from the panel when PDFs come alone, and inserts a line in the text. Keypad Enter without
// Ctrl inserts a line in the text but does nothing on Add. Space presses the focused button, and
// Escape cancels from anywhere.
const KeyRow keyRows[] = {
    {"ReturnInTextStartsLine", false, "share.text", Qt::Key_Return, Qt::NoModifier, 0, 0, true},
    {"CtrlReturnInTextAdds", false, "share.text", Qt::Key_Return, Qt::ControlModifier, 1, 0, false},
    // Passed on to the text, which does nothing with them.
    {"CtrlShiftReturnInText", false, "share.text", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, 0,
     0, false},
    {"CtrlAltReturnInText", false, "share.text", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, 0, 0,
     false},
    {"CtrlKeypadEnterInText", false, "share.text", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 1,
     0, false},
    {"KeypadEnterInText", false, "share.text", Qt::Key_Enter, Qt::KeypadModifier, 0, 0, true},
    {"EscapeInTextCancels", false, "share.text", Qt::Key_Escape, Qt::NoModifier, 0, 1, false},
    {"ReturnOnAddAdds", true, "share.add", Qt::Key_Return, Qt::NoModifier, 1, 0, false},
    {"CtrlReturnOnAddAdds", true, "share.add", Qt::Key_Return, Qt::ControlModifier, 1, 0, false},
    {"CtrlShiftReturnOnAdd", true, "share.add", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, 0, 0,
     false},
    {"KeypadEnterOnAdd", true, "share.add", Qt::Key_Enter, Qt::KeypadModifier, 0, 0, false},
    {"ReturnOnCancelCancels", true, "share.cancel", Qt::Key_Return, Qt::NoModifier, 0, 1, false},
    {"ReturnOnCancelBesideTextCancels", false, "share.cancel", Qt::Key_Return, Qt::NoModifier, 0, 1, false},
    {"CtrlReturnOnCancelAdds", true, "share.cancel", Qt::Key_Return, Qt::ControlModifier, 1, 0, false},
    {"SpaceOnAddAdds", true, "share.add", Qt::Key_Space, Qt::NoModifier, 1, 0, false},
    {"ReturnOnPanelAdds", true, "panel", Qt::Key_Return, Qt::NoModifier, 1, 0, false},
    {"EscapeOnPanelCancels", false, "panel", Qt::Key_Escape, Qt::NoModifier, 0, 1, false},
    {"EscapeOnAddCancels", true, "share.add", Qt::Key_Escape, Qt::NoModifier, 0, 1, false},
    {"SpaceOnCancelCancels", true, "share.cancel", Qt::Key_Space, Qt::NoModifier, 0, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, ComposeViewKeyTest, ::testing::ValuesIn(keyRows), Testing::RowName());

TEST_F(ComposeViewTest, LongNameGivesWayInTheMiddleBeforeTheSize)
{
    const QString name =
        QStringLiteral("Lecture notes on cellular respiration and the electron transport chain, "
                       "with worked examples, week 7");
    // 52,428,800 bytes appears as "52.4 MB", which shows sizes are counted in decimal megabytes:
    // 52,428,800 / 1,000,000 is 52.43.
    view.applyDraft(pdfDraft({pdf(name, 52'428'800)}));
    QApplication::processEvents();
    ASSERT_EQ(rows().size(), 1);
    DocumentRow* row = rows()[0];
    // Rows have the fixed width DocumentRow::rowWidth, whatever the length of the name.
    EXPECT_EQ(row->width(), DocumentRow::rowWidth);
    // displayedText is what is drawn after shortening, while text() keeps the whole name.
    const QString shown = control<ElidedLabel>(*row, "share.documentName")->displayedText();
    EXPECT_NE(shown, name);
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Lect"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("7"))) << shown.toStdString();
    EXPECT_EQ(control<QLabel>(*row, "share.documentSize")->text(), QStringLiteral("52.4 MB"));
    // The size label gets its full sizeHint width and ends inside the row, so only the name gives
    // up room.
    EXPECT_EQ(control<QLabel>(*row, "share.documentSize")->width(),
              control<QLabel>(*row, "share.documentSize")->sizeHint().width())
        << "the size keeps its width";
    EXPECT_LE(control<QLabel>(*row, "share.documentSize")->geometry().right(), row->width());
}

// The font used for one run: a family name and a point size that may be fractional.
struct FontRow
{
    const char* name;
    const char* family;
    qreal points;
};

class DocumentRowNameTest : public ::testing::TestWithParam<FontRow>
{};

// A name is shortened only when it does not fit the room its row leaves it, whatever the font,
// and then in the middle.
TEST_P(DocumentRowNameTest, IsShortenedOnlyWhenItDoesNotFit)
{
    // The application font is saved and restored at the end. The loop uses only EXPECT checks, so
    // the restore is always reached.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(QFont(QString::fromLatin1(GetParam().family), 0, QFont::Normal));
    QFont font = QApplication::font();
    // The point size is set through setPointSizeF, because sizes such as 17.5 cannot be passed to
    // the int-sized constructor.
    font.setPointSizeF(GetParam().points);
    QApplication::setFont(font);
    const QString names[] = {
        QStringLiteral("krebs-cycle"),
        QStringLiteral("Report"),
        QStringLiteral("ch1"),
        QStringLiteral("ill"),
        QStringLiteral("W"),
        QStringLiteral("Lecture notes on cellular respiration and the electron transport "
                       "chain, with worked examples, week 7")};
    // Each name is tried at the normal row width and at a narrower 200 pixels, so short names are
    // tested both fitting and not fitting.
    for (const int width : {DocumentRow::rowWidth, 200}) {
        for (const QString& name : names) {
            DocumentRow row(name, QStringLiteral("1.2 MB"));
            row.setFixedWidth(width);
            row.show();
            QApplication::processEvents();
            const ElidedLabel& label = *control<ElidedLabel>(row, "share.documentName");
            const QString shown = label.displayedText();
            // The room the row leaves between the icon and the size, measured apart from the label.
            const int room = width - DocumentRow::iconSide - 2 * DocumentRow::spacing -
                             control<QLabel>(row, "share.documentSize")->sizeHint().width();
            // A name fits when its advance in the label's actual font is no wider than the room.
            const bool fits = QFontMetricsF(label.font()).horizontalAdvance(name) <= room;
            SCOPED_TRACE(QStringLiteral("%1 in %2 (room %3): %4")
                             .arg(name)
                             .arg(width)
                             .arg(room)
                             .arg(shown)
                             .toStdString());
            // Given exactly the width it asks for, a label shows the whole name.
            ElidedLabel alone(name);
            alone.setFont(label.font());
            // Resizing to sizeHint checks that the label asks for at least as much width as it
            // needs to show the name unshortened.
            alone.resize(alone.sizeHint());
            EXPECT_EQ(alone.displayedText(), name);
            // A name that does not fit is shortened in the middle: the ellipsis appears, and the
            // first and last characters survive.
            if (fits) {
                EXPECT_EQ(shown, name);
            } else {
                EXPECT_TRUE(shown.contains(QChar(0x2026)));
                EXPECT_TRUE(shown.startsWith(name.left(1)));
                EXPECT_TRUE(shown.endsWith(name.right(1)));
            }
        }
    }
    QApplication::setFont(applicationFont);
}

// The fonts span small to huge sizes, serif and sans, proportional and monospace, including a
// fractional size.
const FontRow fontRows[] = {
    {"SansSmall", "DejaVu Sans", 8},
    {"SansBody", "DejaVu Sans", 10},
    {"SerifLarge", "DejaVu Serif", 17.5},
    {"MonoHuge", "DejaVu Sans Mono", 26},
};

INSTANTIATE_TEST_SUITE_P(Rows, DocumentRowNameTest, ::testing::ValuesIn(fontRows), Testing::RowName());

TEST_F(ComposeViewTest, AccessibilityNamesRolesAndIdentifiers)
{
    // 1,500 bytes is expected to read as "2 KB": 1.5 KB rounded to a whole kilobyte.
    view.applyDraft(pdfDraft({pdf(QStringLiteral("Paper"), 1'500)}));
    // An error is shown so that the error label has a name for the accessibility checks.
    view.showErrorMessage(QStringLiteral("Something"));
    QApplication::processEvents();
    ASSERT_EQ(rows().size(), 1);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rows()[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Paper, 2 KB"));
    // A row reads as one element, with its name and size joined, and exposes no separate children.
    EXPECT_EQ(row->childCount(), 0) << "a document row is one element";

    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(control<QWidget>(view, "share.text"));
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Text or a PDF for Brenvo"));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(control<QWidget>(view, "share.add"))->text(QAccessible::Name),
        QStringLiteral("Add"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QWidget>(view, "share.cancel"))
                  ->text(QAccessible::Name),
              QStringLiteral("Cancel"));
    QAccessibleInterface* error =
        QAccessible::queryAccessibleInterface(control<QWidget>(view, "share.error"));
    // The error is an alert message so it is announced, and the view itself reports the Dialog
    // role.
    EXPECT_EQ(error->role(), QAccessible::AlertMessage);
    EXPECT_EQ(error->text(QAccessible::Name), QStringLiteral("Something"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&view)->role(), QAccessible::Dialog);
}

// Only a PDF above largestDocumentSize warns: Atlas at one byte over warns, while Limit at exactly
// the size does not. Both sizes are shown as 52.4 MB. The warning is appended to the row's
// accessible name, and Add stays enabled.
TEST_F(ComposeViewTest, ARowSaysWhenItsPdfIsTooLargeToAdd)
{
    view.applyDraft(pdfDraft({pdf(QStringLiteral("Atlas"), largestDocumentSize + 1),
                              pdf(QStringLiteral("Limit"), largestDocumentSize)}));
    QApplication::processEvents();
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(control<QLabel>(*rows()[0], "share.documentWarning")->isVisible());
    EXPECT_EQ(control<QLabel>(*rows()[0], "share.documentWarning")->text(),
              QStringLiteral("Larger than 50\u00A0MB"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rows()[0])->text(QAccessible::Name),
              QStringLiteral("Atlas, 52.4 MB, Larger than 50\u00A0MB"));
    EXPECT_FALSE(control<QLabel>(*rows()[1], "share.documentWarning")->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rows()[1])->text(QAccessible::Name),
              QStringLiteral("Limit, 52.4 MB"));
    EXPECT_TRUE(control<QPushButton>(view, "share.add")->isEnabled()) << "Add decides as before";
}

// The panel stays within the screen: 60 rows scroll in their list and the buttons stay visible.
TEST_F(ComposeViewTest, ManyRowsScrollWithinTheScreen)
{
    // Sixty rows, many more than the screen can show at once.
    QList<ShareDraftDocument> documents;
    for (int i = 1; i <= 60; ++i) {
        documents.append(pdf(QStringLiteral("Chapter %1").arg(i)));
    }
    view.applyDraft(pdfDraft(documents));
    // Resizing to fittingSize makes the layout match what the panel asks for before anything is
    // measured.
    view.resize(view.fittingSize());
    QApplication::processEvents();
    const int screenHeight = view.screen()->availableGeometry().height();
    // A precondition: if 60 rows of about 20 pixels fit on the screen, the test would not exercise
    // the capping of the height.
    ASSERT_LT(screenHeight, 60 * 20) << "the screen is too high to show the fault";
    // The fitting height is capped at the available screen height minus the room kept for the
    // window frame.
    EXPECT_LE(view.fittingSize().height(), screenHeight - ShareComposeView::assumedFrameHeight);
    auto* list = control<QScrollArea>(view, "share.documents");
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    // From Add, back past Cancel to the list, whose keys bring the rows out of view into it.
    ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(view, "share.add"));
    // Two Backtabs move from Add to Cancel and then to the list, which becomes a Tab stop once it
    // scrolls.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), list) << "the scrolling list is a stop for Tab";
    QAccessibleInterface* listElement = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(listElement->role(), QAccessible::List);
    EXPECT_EQ(listElement->text(QAccessible::Name), QStringLiteral("PDFs to add"));
    // PageDown on the focused list scrolls it, bringing rows that were out of view into it.
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    auto* ring = view.findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible()) << "the list shows that it has the focus";
    // The focus ring shows only while the list holds the focus, and Tab away from the list hides
    // it.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(ring->isVisible());
    for (QWidget* button : {static_cast<QWidget*>(control<QPushButton>(view, "share.add")),
                            static_cast<QWidget*>(control<QPushButton>(view, "share.cancel"))}) {
        EXPECT_TRUE(button->isVisible());
        // The bottom edge of each button, mapped into the view, lies within the view's height.
        EXPECT_LE(button->mapTo(&view, QPoint(0, button->height())).y(), view.height());
    }

    // Going back to a single row shrinks the list to that row's height. It then has no scroll
    // range and stops taking focus.
    view.applyDraft(pdfDraft({pdf(QStringLiteral("One"))}));
    view.resize(view.fittingSize());
    QApplication::processEvents();
    EXPECT_EQ(control<QScrollArea>(view, "share.documents")->height(), rows()[0]->sizeHint().height())
        << "a few rows need no scrolling";
    EXPECT_EQ(control<QScrollArea>(view, "share.documents")->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(control<QScrollArea>(view, "share.documents")->focusPolicy(), Qt::NoFocus)
        << "a list that does not scroll is no stop for Tab";
}

// Readable error lines and warnings: at least 4.5:1 against the window, in both appearances,
// measured on the colours the widgets are given.
TEST_F(ComposeViewTest, ErrorAndWarningTextsAreReadableInBothAppearances)
{
    // Both palettes are run. The draft and the error are applied again after each setPalette, so
    // their colours come from the palette in force.
    for (const QPalette& palette : {QApplication::style()->standardPalette(), Testing::darkPalette()}) {
        view.setPalette(palette);
        view.applyDraft(pdfDraft({pdf(QStringLiteral("Atlas"), largestDocumentSize + 1)}));
        view.showErrorMessage(QStringLiteral("Something"));
        // Contrast is measured against the view's window colour, using the colours the labels were
        // given rather than pixels painted on screen.
        const QColor window = view.palette().color(QPalette::Window);
        EXPECT_GE(Testing::contrastRatio(
                      control<QLabel>(view, "share.error")->palette().color(QPalette::WindowText), window),
                  4.5)
            << window.name().toStdString();
        EXPECT_GE(
            Testing::contrastRatio(
                control<QLabel>(*rows()[0], "share.documentWarning")->palette().color(QPalette::WindowText),
                window),
            4.5)
            << window.name().toStdString();
    }
}

// The width stays panelWidth in every state, and sizeHint equals fittingSize. Two rows take less
// height than the loading text area does. A message wrapped over three lines adds more than two
// lines' height, and clearing it restores the earlier size exactly and empties the label.
TEST_F(ComposeViewTest, FittingSizeIsFourHundredWideAndFollowsTheRows)
{
    const QSize loading = view.fittingSize();
    EXPECT_EQ(loading.width(), ShareComposeView::panelWidth);
    EXPECT_EQ(view.sizeHint(), loading);

    view.applyDraft(pdfDraft({pdf(QStringLiteral("A")), pdf(QStringLiteral("B"))}));
    const QSize pdfsAlone = view.fittingSize();
    EXPECT_EQ(pdfsAlone.width(), ShareComposeView::panelWidth);
    EXPECT_LT(pdfsAlone.height(), loading.height()) << "two rows take less room than the text area";

    view.showErrorMessage(QStringLiteral("A message long enough to wrap onto a second line of the narrow "
                                         "error row, and then onto a third one for good measure."));
    const QSize withError = view.fittingSize();
    EXPECT_GT(withError.height(),
              pdfsAlone.height() + 2 * control<QLabel>(view, "share.error")->fontMetrics().height());
    view.clearErrorMessage();
    EXPECT_EQ(view.fittingSize(), pdfsAlone);
    EXPECT_TRUE(control<QLabel>(view, "share.error")->text().isEmpty());
}

// How many elements below `object` in the accessibility tree have `role`.
int accessibleDescendants(QObject* object, QAccessible::Role role)
{
    // Counts only elements below the root. The root object itself is never compared with the role.
    int count = 0;
    // Held in a std::function so that the lambda can call itself for each level of the tree.
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* element) {
        for (int i = 0; i < element->childCount(); ++i) {
            QAccessibleInterface* child = element->child(i);
            // The comparison adds 1 on a match and 0 otherwise.
            count += child->role() == role;
            visit(child);
        }
    };
    visit(QAccessible::queryAccessibleInterface(object));
    return count;
}

// The panel laid out for what is loading has the size of the loaded panel, so the window does
// not jump when the draft arrives.
TEST(ComposeViewReservedLayout, KeepsItsSizeWhenTheDraftArrives)
{
    // Sixty PDFs, so the reserved layout must also match a list that scrolls.
    QList<ShareDraftDocument> sixty;
    for (int i = 0; i < 60; ++i) {
        sixty.append(pdf(QStringLiteral("Paper %1").arg(i)));
    }
    ShareDraft textAndPdf = pdfDraft({pdf(QStringLiteral("Paper"))});
    textAndPdf.providerText = QStringLiteral("Notes");
    // Each case tells reserveLayout the same document count and text presence that its draft will
    // bring.
    const struct Row
    {
        const char* name;
        int documentCount;
        bool hasTexts;
        ShareDraft draft;
    } rows[] = {
        {"text", 0, true, textDraft(QStringLiteral("Notes"))},
        {"nothing", 0, false, ShareDraft{}},
        {"threePdfs", 3, false,
         pdfDraft({pdf(QStringLiteral("A")), pdf(QStringLiteral("B")), pdf(QStringLiteral("C"))})},
        {"textAndPdf", 1, true, textAndPdf},
        {"sixtyPdfs", 60, false, pdfDraft(sixty)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each case gets a fresh view, so no size is left over from an earlier draft.
        ShareComposeView view;
        view.show();
        view.reserveLayout(row.documentCount, row.hasTexts);
        const QSize loading = view.fittingSize();
        // The reserved rows are placeholders: they add no ListItem elements before the draft
        // arrives.
        EXPECT_EQ(accessibleDescendants(&view, QAccessible::ListItem), 0)
            << "the room kept for rows holds nothing to read out";
        view.applyDraft(row.draft);
        // The size must not change when the draft arrives. After events run, there is exactly one
        // ListItem per document.
        EXPECT_EQ(view.fittingSize(), loading);
        QApplication::processEvents();
        EXPECT_EQ(accessibleDescendants(&view, QAccessible::ListItem), row.documentCount);
    }
}

// The hairline and the fill as painted: the fill is the text background at 60% over the window.
TEST_F(ComposeViewTest, TextAreaColoursFollowTheAppearance)
{
    view.applyDraft(textDraft(QStringLiteral("Text")));
    // Grabs the whole view and reads one pixel, chosen inside the text area's frame once that
    // frame is mapped into view coordinates.
    const auto painted = [&](QPoint (*where)(const QRect&)) {
        const auto* area = control<TextArea>(view, "share.textArea");
        const QRect frame(area->mapTo(&view, QPoint()), area->size());
        return view.grab().toImage().pixelColor(where(frame));
    };
    // The border is sampled at the left edge halfway down, and the fill 4 pixels inside the
    // bottom-right corner, away from the hairline.
    const auto border = [](const QRect& frame) { return QPoint(frame.left(), frame.center().y()); };
    const auto fill = [](const QRect& frame) { return frame.bottomRight() - QPoint(4, 4); };
    // The expected fill mixes 60% Base with 40% Window in each channel. For example, a Base
    // channel of 1.0 over a Window channel of 0.8 gives 0.6 + 0.32 = 0.92.
    const auto fillOver = [](const QColor& base, const QColor& window) {
        return QColor::fromRgbF(0.6f * base.redF() + 0.4f * window.redF(),
                                0.6f * base.greenF() + 0.4f * window.greenF(),
                                0.6f * base.blueF() + 0.4f * window.blueF());
    };
    // A tolerance of 1 per channel absorbs rounding between float blending and 8-bit pixels.
    const auto near = [](const QColor& actual, const QColor& expected) {
        return std::abs(actual.red() - expected.red()) <= 1 &&
               std::abs(actual.green() - expected.green()) <= 1 &&
               std::abs(actual.blue() - expected.blue()) <= 1;
    };
    EXPECT_EQ(painted(border).name(), view.palette().color(QPalette::Mid).name());
    EXPECT_PRED2(near, painted(fill),
                 fillOver(view.palette().color(QPalette::Base), view.palette().color(QPalette::Window)));

    // After the palette changes, the hairline, the fill, the text colour and the placeholder
    // colour must all follow the dark palette's roles.
    const QPalette dark = Testing::darkPalette();
    view.setPalette(dark);
    EXPECT_EQ(painted(border).name(), dark.color(QPalette::Mid).name());
    EXPECT_PRED2(near, painted(fill), fillOver(dark.color(QPalette::Base), dark.color(QPalette::Window)));
    EXPECT_EQ(control<QPlainTextEdit>(view, "share.text")->palette().color(QPalette::Text),
              dark.color(QPalette::Text));
    EXPECT_EQ(control<QLabel>(view, "share.placeholder")->palette().color(QPalette::WindowText),
              dark.color(QPalette::PlaceholderText));
}

TEST(ComposeViewDirection, PlaceholderSitsAtTheLeadingEdge)
{
    // LC_ALL is set in a scoped environment before each view is built, and the Arabic locale gives
    // the view a right-to-left layout.
    for (const auto& [locale, direction] :
         {std::pair{"en_US.UTF-8", Qt::LeftToRight}, std::pair{"ar_EG.UTF-8", Qt::RightToLeft}}) {
        Testing::ScopedEnvironment environment({{"LC_ALL", QString::fromLatin1(locale)}});
        ShareComposeView view;
        view.resize(view.fittingSize());
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.layoutDirection(), direction) << locale;
        const QRect placeholder = control<QLabel>(view, "share.placeholder")->geometry();
        const int leading =
            direction == Qt::LeftToRight
                ? placeholder.left()
                : control<TextArea>(view, "share.textArea")->width() - 1 - placeholder.right();
        // The placeholder sits 9 pixels from the leading edge and 6 from the top in both
        // directions.
        EXPECT_EQ(leading, 9) << locale;
        EXPECT_EQ(placeholder.top(), 6) << locale;
        const int addX = control<QPushButton>(view, "share.add")->mapTo(&view, QPoint()).x();
        const int cancelX = control<QPushButton>(view, "share.cancel")->mapTo(&view, QPoint()).x();
        // Add is at the trailing end: to the right of Cancel in left-to-right layout, and to its
        // left in right-to-left layout.
        EXPECT_EQ(addX > cancelX, direction == Qt::LeftToRight) << "Add is at the trailing end";
    }
}

// Each paragraph of the text takes its own direction, whatever the panel's: Arabic starts at the
// right edge, Latin at the left.
TEST(ComposeViewDirection, ParagraphsFollowTheirOwnDirection)
{
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        Testing::ScopedEnvironment environment({{"LC_ALL", QString::fromLatin1(locale)}});
        ShareComposeView view;
        view.resize(view.fittingSize());
        view.show();
        // An Arabic paragraph, then a Latin one, given as separate blocks through the newline.
        view.applyDraft(textDraft(QStringLiteral("مرحبا بالعالم\nHello world")));
        QApplication::processEvents();
        auto* text = control<QPlainTextEdit>(view, "share.text");
        const qreal width = text->viewport()->width();
        const QTextBlock arabic = text->document()->firstBlock();
        const QTextBlock latin = arabic.next();
        ASSERT_TRUE(latin.isValid());
        // naturalTextRect is where the glyphs are drawn, while the line's x and width give the
        // room available to them.
        const QRectF arabicLine = arabic.layout()->lineAt(0).naturalTextRect();
        const QRectF latinLine = latin.layout()->lineAt(0).naturalTextRect();
        const QTextLine arabicRoom = arabic.layout()->lineAt(0);
        // The Arabic line's text ends within 1.5 pixels of its line's right edge, and the Latin
        // line's text starts within 0.5 pixels of its left edge.
        EXPECT_NEAR(arabicLine.right(), arabicRoom.x() + arabicRoom.width(), 1.5)
            << "Arabic ends at the right edge";
        EXPECT_NEAR(latinLine.left(), latin.layout()->lineAt(0).x(), 0.5) << "Latin starts at the left edge";
        // The short Latin line stays in the left half and the Arabic line in the right half,
        // whatever the locale.
        EXPECT_LT(latinLine.right(), width / 2);
        EXPECT_GT(arabicLine.left(), width / 2);
    }
}

} // namespace
} // namespace BrenvoShare
