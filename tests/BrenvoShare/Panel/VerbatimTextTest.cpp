/*
 * Checks that VerbatimText shows a string to a plain-text editor with every line break turned into
 * a paragraph separator. After the editor reports its new raw text, the class must rebuild a
 * string that keeps each untouched break's original characters. Each EditRow runs through
 * construction, a real QPlainTextEdit and documentChanged.
 */
#include "BrenvoShare/Panel/VerbatimText.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// Builds the QString from UTF-16 code units, so each escaped character in the rows below is
// exactly one QChar.
QString t(const char16_t* text)
{
    return QString::fromUtf16(text);
}

struct EditRow
{
    const char* name;
    // The string handed to the VerbatimText constructor.
    QString original;
    QString shown;  // the document's raw text before the edit
    QString edited; // after it; the same as shown for no edit
    // What string() must return after documentChanged(edited).
    QString string;
};

class VerbatimTextTest : public ::testing::TestWithParam<EditRow>
{};

TEST_P(VerbatimTextTest, KeepsWhatTheUserDidNotTouch)
{
    const EditRow& row = GetParam();
    VerbatimText text(row.original);
    EXPECT_EQ(text.documentText(), row.shown);
    // The document really holds the text it is given, so the edits are measured against it.
    QPlainTextEdit view;
    view.setPlainText(text.documentText());
    EXPECT_EQ(view.document()->toRawText(), row.shown);

    // Feeds the edited text back as the editor's new content; with no edit, edited equals shown
    // and string() must give back original unchanged.
    text.documentChanged(row.edited);
    EXPECT_EQ(text.documentText(), row.edited);
    EXPECT_EQ(text.string(), row.string);
}

// In TypingKeepsTheOtherBreaks, the X typed after b moves no break, so string() still holds CR LF
// and then CR. In ReplacingTheWholeText no old break survives, so the one break becomes a line
// feed.
const EditRow editRows[] = {
    {"Unedited", t(u"a\u00a0b\u2028c\u2029d\r\ne\rf\ng"), t(u"a\u00a0b\u2028c\u2029d\u2029e\u2029f\u2029g"),
     t(u"a\u00a0b\u2028c\u2029d\u2029e\u2029f\u2029g"), t(u"a\u00a0b\u2028c\u2029d\r\ne\rf\ng")},
    {"CrLfPairsOnlyWhenAdjacent", t(u"\n\r\r\n\n"), t(u"\u2029\u2029\u2029\u2029"),
     t(u"\u2029\u2029\u2029\u2029"), t(u"\n\r\r\n\n")},
    {"FrameMarkersAreBreaks", t(u"a\uFDD0b"), t(u"a\u2029b"), t(u"a\u2029b"), t(u"a\uFDD0b")},
    {"TypingKeepsTheOtherBreaks", t(u"a\r\nb\rc"), t(u"a\u2029b\u2029c"), t(u"a\u2029bX\u2029c"),
     t(u"a\r\nbX\rc")},
    {"TypedReturnIsALineFeed", t(u"a\r\nb"), t(u"a\u2029b"), t(u"a\u2029b\u2029"), t(u"a\r\nb\n")},
    {"TypedLineSeparatorIsALineFeed", t(u"a\u2028b"), t(u"a\u2028b"), t(u"a\u2028\u2028b"), t(u"a\u2028\nb")},
    {"ReturnBetweenTwoBreaks", t(u"a\r\n\rb"), t(u"a\u2029\u2029b"), t(u"a\u2029\u2029\u2029b"),
     t(u"a\r\n\r\nb")},
    {"DeletingABreakTakesItsCharacters", t(u"a\rb\r\nc"), t(u"a\u2029b\u2029c"), t(u"ab\u2029c"),
     t(u"ab\r\nc")},
    {"ReplacingTheWholeText", t(u"a\r\nb"), t(u"a\u2029b"), t(u"x\u2029y"), t(u"x\ny")},
    {"ClearingTheText", t(u"a\r\nb"), t(u"a\u2029b"), QString(), QString()},
};

INSTANTIATE_TEST_SUITE_P(Rows, VerbatimTextTest, ::testing::ValuesIn(editRows), Testing::RowName());

} // namespace
} // namespace BrenvoShare
