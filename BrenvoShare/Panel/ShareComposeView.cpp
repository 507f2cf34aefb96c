#include "BrenvoShare/Panel/ShareComposeView.h"

#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "BrenvoShare/Panel/BusyIndicator.h"
#include "BrenvoShare/Panel/ComposeKey.h"
#include "BrenvoShare/Panel/DocumentRow.h"
#include "BrenvoShare/Panel/FocusRing.h"
#include "BrenvoShare/Panel/IconView.h"
#include "BrenvoShare/Panel/PanelAccessibility.h"
#include "BrenvoShare/Panel/PanelColors.h"
#include "BrenvoShare/Panel/PanelFonts.h"
#include "BrenvoShare/Panel/PanelIcons.h"
#include "BrenvoShare/Panel/ParagraphDirectionLayout.h"
#include "BrenvoShare/Panel/TextArea.h"
#include "BrenvoShare/Panel/VerbatimText.h"
#include "Platform/Localization/ByteCountFormatter.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Text/Strings.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace BrenvoShare {

namespace {

const QString placeholderKey = QStringLiteral("Text or a PDF for Brenvo");

// The bar's range: bytes do not fit its int.

QString localized(const QString& key)
{
    return Platform::localizedString(key);
}

QHBoxLayout* rowLayout(QWidget* row, int spacing)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

ShareComposeView::ShareComposeView(QWidget* parent)
    : QWidget(parent), m_textView(new QPlainTextEdit), m_scrollView(new TextArea),
      m_placeholder(new QLabel(localized(placeholderKey))), m_documentsStack(new QWidget),
      m_errorRow(new QWidget), m_errorLabel(new QLabel), m_spinner(new BusyIndicator),
      m_addButton(new QPushButton(localized(QStringLiteral("Add")))),
      m_cancelButton(new QPushButton(localized(QStringLiteral("Cancel"))))
{
    PanelAccessibility::install();
    setLayoutDirection(Platform::currentLocale().layoutDirection());
    // The panel itself can hold the focus, so its keys work when no control has it.
    setFocusPolicy(Qt::ClickFocus);
    buildViewTree();
}

void ShareComposeView::buildViewTree()
{
    auto* mainStack = new QVBoxLayout(this);
    mainStack->setSpacing(10);
    mainStack->setContentsMargins(16, 14, 16, 14);
    mainStack->addWidget(makeHeaderRow());
    makeTextArea();
    mainStack->addWidget(m_scrollView);
    makeDocumentsList();
    mainStack->addWidget(m_documentsList);
    // Made once the list has its place in the panel, around which it is drawn.
    new FocusRing(m_documentsList);
    makeErrorRow();
    mainStack->addWidget(m_errorRow);
    mainStack->addWidget(makeButtonRow());
    setFixedWidth(panelWidth);

    enterBusyState();
    updatePlaceholder();
    updateColors();
}

QWidget* ShareComposeView::makeHeaderRow()
{
    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row, 8);
    layout->addWidget(new IconView(PanelIcons::applicationIcon(), 28));
    m_title = new QLabel(localized(QStringLiteral("Add to Brenvo")));
    m_title->setFont(PanelFonts::systemFont(13, QFont::DemiBold));
    layout->addWidget(m_title);
    layout->addStretch(1);
    m_spinner->setObjectName(QStringLiteral("share.spinner"));
    layout->addWidget(m_spinner);
    return row;
}

void ShareComposeView::makeTextArea()
{
    // Each paragraph starts at the edge its own text reads from, in either interface language.
    auto* document = new QTextDocument(m_textView);
    document->setDocumentLayout(new ParagraphDirectionLayout(document));
    m_textView->setDocument(document);
    m_textView->setObjectName(QStringLiteral("share.text"));
    m_textView->setAccessibleName(localized(placeholderKey));
    m_textView->setFont(PanelFonts::systemFont(13));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_textView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textView->setUndoRedoEnabled(true);
    // Tab moves on to the buttons, so the panel works from the keyboard alone.
    m_textView->setTabChangesFocus(true);
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->installEventFilter(this);
    connect(m_textView, &QPlainTextEdit::textChanged, this, &ShareComposeView::textDidChange);

    // The text starts 9 from the leading edge and 6 from the top, like the placeholder: the
    // document's own margin of 4 plus the frame's inset.
    m_textView->document()->setDocumentMargin(4);
    m_scrollView->setContent(m_textView);
    m_scrollView->layout()->setContentsMargins(5, 2, 5, 2);
    m_scrollView->setFixedHeight(textAreaHeight);
    m_scrollView->setObjectName(QStringLiteral("share.textArea"));

    // A label of its own rather than the text view's placeholder text, which Qt 6.4 draws at the
    // left edge also in right-to-left languages.
    m_placeholder->setObjectName(QStringLiteral("share.placeholder"));
    m_placeholder->setFont(PanelFonts::systemFont(13));
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_scrollView->setOverlay(m_placeholder, 9, 6);
}

void ShareComposeView::makeDocumentsList()
{
    auto* documents = new QVBoxLayout(m_documentsStack);
    documents->setContentsMargins(0, 0, 0, 0);
    documents->setSpacing(4);
    documents->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_documentsList = new QScrollArea;
    m_documentsList->setObjectName(QStringLiteral("share.documents"));
    m_documentsList->setAccessibleName(localized(QStringLiteral("PDFs to add")));
    m_documentsList->setFrameShape(QFrame::NoFrame);
    // A stop for Tab only while it scrolls (see fitDocumentsList).
    m_documentsList->setFocusPolicy(Qt::NoFocus);
    m_documentsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_documentsList->setWidgetResizable(true);
    m_documentsList->setWidget(m_documentsStack);
    m_documentsList->viewport()->setAutoFillBackground(false);
    m_documentsStack->setAutoFillBackground(false);
    m_documentsList->setVisible(false);
}

int ShareComposeView::rowHeight(QLayoutItem* row)
{
    return row->widget() != nullptr ? row->widget()->sizeHint().height() : row->sizeHint().height();
}

int ShareComposeView::availableHeight() const
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return QWIDGETSIZE_MAX;
    }
    // The window manager's frame is unknown until the window is shown; a title bar's worth is
    // kept free for it until then.
    const int frame = isWindow() && isVisible() ? frameGeometry().height() - height() : 0;
    return screen->availableGeometry().height() - std::max(frame, assumedFrameHeight);
}

void ShareComposeView::fitDocumentsList()
{
    if (m_documentsList->isHidden()) {
        return;
    }
    // The rows' own height, or as much of it as keeps the whole panel (the buttons above all)
    // on the screen; the rest scrolls.
    // Counted row by row: rows added to a shown panel are shown only on the next turn of the
    // event loop, and until then the layout leaves them out.
    QLayout* rows = m_documentsStack->layout();
    int rowsHeight = rows->spacing() * std::max(0, rows->count() - 1);
    for (int i = 0; i < rows->count(); ++i) {
        rowsHeight += rowHeight(rows->itemAt(i));
    }
    m_documentsList->setFixedHeight(rowsHeight);
    rows->setContentsMargins(0, 0, 0, 0);
    const int overflow = fittingSize().height() - availableHeight();
    // Rows out of view are brought into it with the arrow and page keys once the list has the focus.
    m_documentsList->setFocusPolicy(overflow > 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (overflow > 0) {
        // A gap between the sizes and the scroll bar.
        rows->setContentsMargins(0, 0, scrollBarGap, 0);
        const int oneRow = rowHeight(rows->itemAt(0));
        m_documentsList->setFixedHeight(std::max(oneRow, rowsHeight - overflow));
    }
}

void ShareComposeView::makeErrorRow()
{
    m_errorRow->setObjectName(QStringLiteral("share.errorRow"));
    QHBoxLayout* layout = rowLayout(m_errorRow, 6);
    m_errorLabel->setObjectName(QStringLiteral("share.error"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(PanelFonts::systemFont(11));
    m_errorLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // The sign is as high as one line of the message, so it sits beside the first line.
    m_warningIcon = new IconView(QIcon(), QFontMetrics(m_errorLabel->font()).height());
    layout->addWidget(m_warningIcon, 0, Qt::AlignTop);
    layout->addWidget(m_errorLabel, 1, Qt::AlignTop);
    m_errorRow->setVisible(false);
}

QWidget* ShareComposeView::makeButtonRow()
{
    m_cancelButton->setObjectName(QStringLiteral("share.cancel"));
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->installEventFilter(this);
    connect(m_cancelButton, &QPushButton::clicked, this, &ShareComposeView::cancelTapped);

    m_addButton->setObjectName(QStringLiteral("share.add"));
    m_addButton->setAutoDefault(false);
    // Return is Add from everywhere but the text, so Add is drawn as the default button.
    m_addButton->setDefault(true);
    m_addButton->setEnabled(false);
    m_addButton->installEventFilter(this);
    connect(m_addButton, &QPushButton::clicked, this, &ShareComposeView::addTapped);

    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row, 8);
    layout->addStretch(1);
    layout->addWidget(m_cancelButton);
    layout->addWidget(m_addButton);
    return row;
}

void ShareComposeView::applyDraft(const ShareDraft& draft)
{
    const QString text = composeText(draft);
    VerbatimText verbatim(text);
    m_textView->setPlainText(verbatim.documentText());
    // Taken only now: setting the text reports edits of its own on the way.
    m_verbatim = std::move(verbatim);
    m_textView->moveCursor(QTextCursor::End);
    updatePlaceholder();
    updateAddButton();

    m_documentCount = draft.documents.size();
    QList<DocumentRow*> rows;
    for (const ShareDraftDocument& document : draft.documents) {
        rows.append(makeDocumentRow(document));
    }
    replaceDocumentRows(rows);
    // PDFs alone show no text area.
    m_scrollView->setVisible(draft.documents.isEmpty() || !text.isEmpty());

    leaveBusyState();
    updateColors();
    fitDocumentsList();
    if (m_scrollView->isHidden()) {
        m_addButton->setFocus(Qt::OtherFocusReason);
    } else {
        m_textView->setFocus(Qt::OtherFocusReason);
    }
    // The panel is used from the keyboard: the focus is drawn from the start, not only after Tab.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void ShareComposeView::replaceDocumentRows(const QList<DocumentRow*>& newRows, int reservedRows)
{
    QBoxLayout* rows = static_cast<QBoxLayout*>(m_documentsStack->layout());
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (DocumentRow* row : newRows) {
        rows->addWidget(row);
    }
    if (reservedRows > 0) {
        // Room for the rows to come, not rows: nothing for assistive technology to find and read
        // out as an empty element. As high as the rows that replace it.
        const int height = DocumentRow(QString(), QString()).sizeHint().height();
        for (int i = 0; i < reservedRows; ++i) {
            rows->addSpacerItem(new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed));
        }
    }
    m_documentsList->setVisible(!newRows.isEmpty() || reservedRows > 0);
}

void ShareComposeView::reserveLayout(int documentCount, bool hasTexts)
{
    replaceDocumentRows({}, documentCount);
    m_scrollView->setVisible(documentCount == 0 || hasTexts);
    fitDocumentsList();
}

void ShareComposeView::updatePlaceholder()
{
    m_placeholder->setVisible(m_textView->document()->isEmpty());
}

void ShareComposeView::updateAddButton()
{
    const bool hasText = !Platform::trimmingWhitespaceAndNewlines(text()).isEmpty();
    m_addButton->setEnabled(!m_isBusy && (hasText || m_documentCount >= 1));
}

void ShareComposeView::updateColors()
{
    const PanelColors colors = PanelColors::fromPalette(palette());
    QColor background = colors.textBackground;
    background.setAlphaF(0.6);
    m_scrollView->setColors(colors.separator, background);
    setTextColor(m_textView, QPalette::Text, colors.label);
    setTextColor(m_placeholder, QPalette::WindowText, colors.placeholder);
    setTextColor(m_errorLabel, QPalette::WindowText, colors.errorText);
    m_warningIcon->setIcon(PanelIcons::warningIcon(colors.orange));
    for (DocumentRow* row : m_documentsStack->findChildren<DocumentRow*>(Qt::FindDirectChildrenOnly)) {
        row->applyColors(colors);
    }
}

DocumentRow* ShareComposeView::makeDocumentRow(const ShareDraftDocument& document) const
{
    const QString size = Platform::ByteCountFormatter::stringFromByteCount(document.byteCount);
    // Said before Add, which turns such a file away.
    const QString warning =
        document.byteCount > largestDocumentSize ? localized(QStringLiteral("Larger than 50 MB")) : QString();
    auto* row = new DocumentRow(document.name, size, warning);
    row->applyColors(PanelColors::fromPalette(palette()));
    return row;
}

void ShareComposeView::enterBusyState()
{
    m_isBusy = true;
    m_spinner->startAnimation();
    m_textView->setReadOnly(true);
    updateAddButton();
}

void ShareComposeView::leaveBusyState()
{
    m_isBusy = false;
    m_spinner->stopAnimation();
    m_textView->setReadOnly(false);
    updateAddButton();
}

void ShareComposeView::showErrorMessage(const QString& message)
{
    m_errorLabel->setText(message);
    m_errorRow->setVisible(true);
    fitDocumentsList();
    // Read out by screen readers wherever the focus is.
    QAccessibleEvent alert(m_errorLabel, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ShareComposeView::clearErrorMessage()
{
    m_errorLabel->setText(QString());
    m_errorRow->setVisible(false);
    fitDocumentsList();
}

QString ShareComposeView::text() const
{
    return m_verbatim.string();
}

QSize ShareComposeView::fittingSize() const
{
    QLayout* mainStack = layout();
    const int height = mainStack->hasHeightForWidth() ? mainStack->totalHeightForWidth(panelWidth)
                                                      : mainStack->totalSizeHint().height();
    return QSize(panelWidth, height);
}

QSize ShareComposeView::sizeHint() const
{
    return fittingSize();
}

bool ShareComposeView::performKeyEquivalent(const QKeyEvent& event)
{
    if (classifyComposeKey(event.key(), event.modifiers(), isCapsLockOn(event.nativeModifiers())) !=
            ComposeKey::commandReturn ||
        !m_addButton->isEnabled()) {
        return false;
    }
    if (m_onAdd) {
        m_onAdd();
    }
    return true;
}

bool ShareComposeView::handleKey(QObject* receiver, QKeyEvent& event)
{
    switch (classifyComposeKey(event.key(), event.modifiers(), isCapsLockOn(event.nativeModifiers()))) {
    case ComposeKey::commandReturn:
        return performKeyEquivalent(event);
    case ComposeKey::escape:
        m_cancelButton->click();
        return true;
    case ComposeKey::returnKey:
        // Return presses the focused button, as Space does; the editable text takes it for a new
        // line; anywhere else in the panel it is Add.
        if (receiver == m_cancelButton) {
            m_cancelButton->click();
            return true;
        }
        if ((receiver == m_textView && !m_textView->isReadOnly()) || !m_addButton->isEnabled()) {
            return false;
        }
        m_addButton->click();
        return true;
    case ComposeKey::other:
        // Add, the default button, would take any Return or Enter as a press; only those above are.
        return receiver == m_addButton && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
    }
    return false;
}

bool ShareComposeView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent&>(*event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShareComposeView::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(this, *event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShareComposeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        updateColors();
    }
}

void ShareComposeView::addTapped()
{
    if (m_onAdd) {
        m_onAdd();
    }
}

void ShareComposeView::cancelTapped()
{
    if (m_onCancel) {
        m_onCancel();
    }
}

void ShareComposeView::textDidChange()
{
    m_verbatim.documentChanged(m_textView->document()->toRawText());
    updatePlaceholder();
    updateAddButton();
}

} // namespace BrenvoShare
