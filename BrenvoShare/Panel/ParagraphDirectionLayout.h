#pragma once

#include <QPlainTextDocumentLayout>

namespace BrenvoShare {

// The plain-text layout with each paragraph aligned to the start of its own direction, as desktop
// text editors lay text out: Arabic against the right edge and Latin against the left, whatever the
// interface's language. Qt's plain-text layout aligns every paragraph alike.
//
// The text option's direction is left to each paragraph's text; its alignment is set per paragraph
// whenever a view asks where a paragraph lies, which it does before drawing it or placing the cursor
// in it.
class ParagraphDirectionLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit ParagraphDirectionLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;
};

} // namespace BrenvoShare
