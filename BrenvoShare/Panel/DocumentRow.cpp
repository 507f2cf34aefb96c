/*
 * Builds one row of the compose panel's document list. It also registers, once per process, an
 * accessibility factory that presents each row as a single list item. The constructor makes the
 * icon and three labels, builds the accessible name from their texts, and lays them out so that
 * only the name shrinks. applyColors later recolours the labels from a PanelColors set.
 */
#include "BrenvoShare/Panel/DocumentRow.h"

#include "BrenvoShare/Panel/ElidedLabel.h"
#include "BrenvoShare/Panel/IconView.h"
#include "BrenvoShare/Panel/PanelColors.h"
#include "BrenvoShare/Panel/PanelFonts.h"
#include "BrenvoShare/Panel/PanelIcons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <mutex>

namespace BrenvoShare {

namespace {

// The row as a single accessible element: an item of the PDFs' list named after the document, with
// no children.
class DocumentRowAccessible : public QAccessibleWidget
{
public:
    explicit DocumentRowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    int childCount() const override { return 0; }
    // Because no children are reported, a screen reader reads the row's name and does not step
    // into its labels.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* documentRowAccessibleFactory(const QString&, QObject* object)
{
    if (auto* row = qobject_cast<DocumentRow*>(object)) {
        return new DocumentRowAccessible(row);
    }
    // Returning null for any other object leaves it to other factories or to Qt's default
    // interfaces.
    return nullptr;
}

void installAccessibleFactoryOnce()
{
    static std::once_flag installed;
    // call_once registers the factory a single time, however many rows are built and from
    // whichever thread.
    std::call_once(installed, [] { QAccessible::installFactory(documentRowAccessibleFactory); });
}

} // namespace

DocumentRow::DocumentRow(const QString& name, const QString& sizeText, const QString& warning,
                         QWidget* parent)
    : QWidget(parent), m_icon(new IconView(PanelIcons::pdfIcon(), iconSide)),
      m_nameLabel(new ElidedLabel(name)), m_sizeLabel(new QLabel(sizeText)),
      m_warningLabel(new QLabel(warning))
{
    installAccessibleFactoryOnce();
    // The list's width: the panel's row width, less a scroll bar when the rows scroll.
    setMaximumWidth(rowWidth);
    // For "Report.pdf" at "2 MB" with the warning "Too large", the name reads "Report.pdf, 2 MB,
    // Too large".
    QString accessibleName = name + QStringLiteral(", ") + sizeText;
    if (!warning.isEmpty()) {
        accessibleName += QStringLiteral(", ") + warning;
    }
    setAccessibleName(accessibleName);

    m_nameLabel->setObjectName(QStringLiteral("share.documentName"));
    m_sizeLabel->setObjectName(QStringLiteral("share.documentSize"));
    m_warningLabel->setObjectName(QStringLiteral("share.documentWarning"));
    m_nameLabel->setFont(PanelFonts::systemFont(13));
    m_sizeLabel->setFont(PanelFonts::monospacedDigitFont(11));
    // Fixed policies keep the size and the warning at their natural width, which leaves all the
    // shrinking to the name label.
    m_sizeLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_warningLabel->setFont(PanelFonts::systemFont(11, QFont::Medium));
    m_warningLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty warning hides its label, so the layout gives it neither room nor spacing.
    m_warningLabel->setVisible(!warning.isEmpty());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_icon);
    // The name takes the room the others leave, so it is shortened only when that runs out.
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_warningLabel);
    layout->addWidget(m_sizeLabel);
}

void DocumentRow::applyColors(const PanelColors& colors)
{
    // Each label's own palette is copied and only WindowText is changed, so its other roles stay
    // as they were.
    QPalette palette = m_sizeLabel->palette();
    palette.setColor(QPalette::WindowText, colors.secondaryLabel);
    m_sizeLabel->setPalette(palette);
    palette = m_warningLabel->palette();
    palette.setColor(QPalette::WindowText, colors.warningText);
    m_warningLabel->setPalette(palette);
    palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, colors.label);
    m_nameLabel->setPalette(palette);
}

} // namespace BrenvoShare
