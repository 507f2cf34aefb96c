/*
 * Aligns each paragraph to the start edge of its own direction. The constructor lets each
 * paragraph's text decide its direction. Each bounding-rect query then sets that paragraph's
 * layout alignment after the base class has laid it out.
 */
#include "BrenvoShare/Panel/ParagraphDirectionLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace BrenvoShare {

ParagraphDirectionLayout::ParagraphDirectionLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document)
{
    QTextOption option = document->defaultTextOption();
    // With automatic direction, block.textDirection() below follows each paragraph's own text
    // rather than the widget's direction.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    document->setDefaultTextOption(option);
}

QRectF ParagraphDirectionLayout::blockBoundingRect(const QTextBlock& block) const
{
    // Lays the paragraph out first; the alignment is read only when its lines are placed.
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (QTextLayout* layout = block.layout()) {
        // AlignAbsolute keeps Left and Right from being mirrored by a right-to-left interface. For
        // example, an Arabic paragraph in an English interface gets AlignRight and sits against
        // the right edge.
        const Qt::Alignment start = block.textDirection() == Qt::RightToLeft
                                        ? Qt::AlignRight | Qt::AlignAbsolute
                                        : Qt::AlignLeft | Qt::AlignAbsolute;
        QTextOption option = layout->textOption();
        // The option is written only when its alignment differs, so repeated queries of an aligned
        // paragraph leave it as it is.
        if (option.alignment() != start) {
            option.setAlignment(start);
            layout->setTextOption(option);
        }
    }
    return rect;
}

} // namespace BrenvoShare
