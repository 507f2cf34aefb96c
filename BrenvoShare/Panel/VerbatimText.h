#pragma once

#include <QString>
#include <QStringList>

namespace BrenvoShare {

// The text area's string, character for character. A text document keeps no-break spaces as
// they are, but it turns every line ending ("\n", "\r\n", "\r", U+2029) into its own paragraph
// break and shows a line separator (U+2028) as one more line, so its text alone cannot give back
// what was shared. This keeps the characters of every break beside the document's text and
// follows the user's edits: a break the user did not touch keeps its characters; one the user
// typed or pasted is a line feed.
//
// Example: "a\r\nb\u2028c" is shown as "a\u2029b\u2028c"; string() gives "a\r\nb\u2028c" back.
// After the user types Return at the end, the document holds "a\u2029b\u2028c\u2029" and
// string() is "a\r\nb\u2028c\n".
class VerbatimText
{
public:
    VerbatimText() = default;
    explicit VerbatimText(const QString& text);

    // What the document is to be given (and then holds, as its raw text): every line ending of
    // the text as one paragraph separator.
    const QString& documentText() const { return m_documentText; }

    // The text as shared, with the user's edits.
    QString string() const;

    // Follows one edit: `rawText` is the document's raw text after it. The edit is taken to be
    // the one changed stretch between the common start and the common end of the two texts,
    // which is exact for every single edit (typing, deleting, pasting, undoing one step).
    void documentChanged(const QString& rawText);

private:
    QString m_documentText;
    // The characters of each break of m_documentText (U+2029 or U+2028), in order.
    QStringList m_breaks;
};

} // namespace BrenvoShare
