#pragma once

#include "BrenvoShare/Intake/ShareDraft.h"
#include "BrenvoShare/Panel/VerbatimText.h"

#include <QWidget>
#include <functional>

class QKeyEvent;
class QLayoutItem;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace BrenvoShare {

class BusyIndicator;
class DocumentRow;
class TextArea;

// The share panel: a header with the application icon, the title and a busy spinner; the text to
// import with a placeholder; one row per PDF; a row for a notice or error; Cancel and Add. It shows
// a draft, lets the user edit the text and decides when Add may be used; it stores nothing. The
// share controller drives its busy state and error display and reads the edited text.
//
// Keys: Return and Space press the focused button; Return elsewhere is Add, except in the text
// area, where it starts a new line; Ctrl+Return (or Ctrl+keypad Enter) is Add from anywhere;
// Escape is Cancel; Tab and Shift+Tab move the focus. Main thread only.
class ShareComposeView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 400;
    static constexpr int rowWidth = 368;
    static constexpr int textAreaHeight = 104;
    // Kept free for the window's title bar while its real height is unknown.
    static constexpr int assumedFrameHeight = 40;
    static constexpr int scrollBarGap = 6;

    // Starts in the busy state: spinner running, text read-only, Add disabled.
    explicit ShareComposeView(QWidget* parent = nullptr);

    // Run by Add (the button, Return or Ctrl+Return) and by Cancel (the button or Escape).
    void setOnAdd(std::function<void()> action) { m_onAdd = std::move(action); }
    void setOnCancel(std::function<void()> action) { m_onCancel = std::move(action); }

    // Shows the draft's compose text and document rows, replacing what was shown, and leaves the
    // busy state. Moves the focus to the text, or to Add when PDFs alone were shared. Leaves the
    // error display as it is.
    void applyDraft(const ShareDraft& draft);

    // While busy, lays the panel out as the share will show once loaded, so that its size stays
    // when the draft arrives: the text area unless PDFs alone are coming, and an empty row for
    // each PDF to come. applyDraft replaces the rows.
    void reserveLayout(int documentCount, bool hasTexts);

    // The placeholder is hidden exactly when the text is not empty (a single space hides it).
    void updatePlaceholder();
    // Add is enabled exactly when not busy and the trimmed text is not empty or PDFs are shown.
    void updateAddButton();
    // Takes the text area's and labels' colours from the current palette.
    void updateColors();
    // A new row for one document; the caller owns it.
    DocumentRow* makeDocumentRow(const ShareDraftDocument& document) const;

    void enterBusyState();
    void leaveBusyState();

    // The error display: `message` is shown as given (already localised).
    void showErrorMessage(const QString& message);
    void clearErrorMessage();

    // The text as edited, untrimmed, character for character: unedited, exactly the draft's
    // compose text (no-break spaces, line and paragraph separators, CR and CRLF included).
    QString text() const;
    qsizetype documentCount() const { return m_documentCount; }

    // The panel's size for its current content: 400 wide, as high as the shown rows need.
    QSize fittingSize() const;
    QSize sizeHint() const override;

    // Ctrl+Return with exactly that modifier and Add enabled: runs the Add action (if any) and
    // reports the key as handled. Anything else is not handled.
    bool performKeyEquivalent(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildViewTree();
    QWidget* makeHeaderRow();
    // Shows newRows, then leaves room for reservedRows more.
    void replaceDocumentRows(const QList<DocumentRow*>& newRows, int reservedRows = 0);
    static int rowHeight(QLayoutItem* row);
    void makeTextArea();
    void makeErrorRow();
    void makeDocumentsList();
    // Sizes the rows' list to the rows, or smaller so that the panel fits the screen's height.
    void fitDocumentsList();
    int availableHeight() const;
    QWidget* makeButtonRow();
    bool handleKey(QObject* receiver, QKeyEvent& event);
    void addTapped();
    void cancelTapped();
    void textDidChange();

    std::function<void()> m_onAdd;
    std::function<void()> m_onCancel;
    QPlainTextEdit* m_textView;
    TextArea* m_scrollView;
    QLabel* m_placeholder;
    QWidget* m_documentsStack;
    QScrollArea* m_documentsList = nullptr;
    QWidget* m_errorRow;
    QLabel* m_errorLabel;
    BusyIndicator* m_spinner;
    QPushButton* m_addButton;
    QPushButton* m_cancelButton;
    QLabel* m_title = nullptr;
    class IconView* m_warningIcon = nullptr;
    VerbatimText m_verbatim;
    qsizetype m_documentCount = 0;
    bool m_isBusy = true;
};

} // namespace BrenvoShare
