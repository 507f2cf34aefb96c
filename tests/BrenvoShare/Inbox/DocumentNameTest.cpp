/*
 * Tests two naming steps. cleanedDocumentName turns a raw title into a display name.
 * storedDocumentFileName joins a UUID, that name and ".pdf" into a file name that fits a byte
 * budget. The table-driven cases check that each rejected code point becomes one space, that runs
 * of spaces are not merged and the ends are trimmed, that an empty result falls back to
 * "Document", and that the name is cut to 100 characters without splitting a mark from its base.
 * The stored-name tests check that shortening by bytes also drops whole characters only.
 */
#include "BrenvoShare/Inbox/DocumentName.h"

#include "BrenvoShare/Inbox/StoredDocumentName.h"
#include "tests/Support/RowName.h"

#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// Its 36 characters are the fixed prefix counted in the byte budget below.
const QString uuid = QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

QString repeated(const QString& text, int count)
{
    return text.repeated(count);
}

struct NameRow
{
    const char* name;
    QString input;
    QString cleaned;
};

class DocumentNameTest : public ::testing::TestWithParam<NameRow>
{};

TEST_P(DocumentNameTest, Cleans)
{
    EXPECT_EQ(cleanedDocumentName(GetParam().input), GetParam().cleaned);
}

// Worked case from the emoji row: 🙂 is one code point and the family emoji is five, three people
// joined by two zero-width joiners. That makes six spaces, which with the three existing spaces
// gives nine. In the combining-mark row, "e" with two marks counts as the hundredth character, so
// the cut lands before "x".
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentNameTest,
    ::testing::Values(
        NameRow{"colonBesideSpaceAndSlash", QStringLiteral("Report: Q1/Q2"), QStringLiteral("Report  Q1 Q2")},
        NameRow{"dotsBecomeSpaces", QStringLiteral("Report.pdf"), QStringLiteral("Report pdf")},
        NameRow{"dotsAndSlashesAtTheEnds", QStringLiteral("../etc/passwd."), QStringLiteral("etc passwd")},
        NameRow{"hyphenAndUnderscoresKept", QStringLiteral("  __notes-1__  "), QStringLiteral("__notes-1__")},
        NameRow{"accentsAndOtherScriptsKept", QString::fromUtf8("Grüße Отчёт 日本語 ٣ Ⅻ ½"),
                QString::fromUtf8("Grüße Отчёт 日本語 ٣ Ⅻ ½")},
        NameRow{"controlCharacters",
                QString::fromUtf8("\ta\nb\x01"
                                  "c\r"),
                QStringLiteral("a b c")},
        NameRow{"bidirectionalMarks", QString::fromUtf8("\u202Eevil\u202C \u200Fx\u200Ey"),
                QStringLiteral("evil   x y")},
        NameRow{"zeroWidthAndNoBreakSpaces", QString::fromUtf8("a\u200Bb\u00A0c"), QStringLiteral("a b c")},
        NameRow{"emoji", QString::fromUtf8("Notes 🙂 👨‍👩‍👧 done"),
                QStringLiteral("Notes") + QString(9, u' ') + QStringLiteral("done")},
        NameRow{"onlyEmoji", QString::fromUtf8("🙂👍🏽"), QStringLiteral("Document")},
        NameRow{"onlyPunctuation", QStringLiteral("?!.,:;"), QStringLiteral("Document")},
        NameRow{"empty", QString(), QStringLiteral("Document")},
        NameRow{"onlySpaces", QStringLiteral("    "), QStringLiteral("Document")},
        NameRow{"loneSurrogate", QString(QChar(0xD800)) + QStringLiteral("ab"), QStringLiteral("ab")},
        NameRow{"markAfterLeadingSpaceKept", QString::fromUtf8(" \u0301abc"), QString::fromUtf8("\u0301abc")},
        NameRow{"hundredFiftyLettersKeepHundred", repeated(QStringLiteral("x"), 150),
                repeated(QStringLiteral("x"), 100)},
        NameRow{"combiningMarksAcrossTheCut",
                repeated(QStringLiteral("a"), 99) + QString::fromUtf8("e\u0301\u0327xyz"),
                repeated(QStringLiteral("a"), 99) + QString::fromUtf8("e\u0301\u0327")},
        NameRow{"spaceBeforeTheCutStays", repeated(QStringLiteral("a"), 99) + QStringLiteral(" b"),
                repeated(QStringLiteral("a"), 99) + QStringLiteral(" ")},
        NameRow{"surrogatePairsCountOnce", repeated(QString::fromUtf8("𝐀"), 120),
                repeated(QString::fromUtf8("𝐀"), 100)}),
    Testing::RowName());

// A 100-letter ASCII name is well under the budget, so it is kept whole.
TEST(StoredDocumentNameTest, JoinsUuidNameAndExtension)
{
    EXPECT_EQ(storedDocumentFileName(uuid, QStringLiteral("Report pdf")),
              uuid + QStringLiteral("-Report pdf.pdf"));
    const QString hundred = repeated(QStringLiteral("x"), 100);
    EXPECT_EQ(storedDocumentFileName(uuid, hundred), uuid + u'-' + hundred + QStringLiteral(".pdf"));
}

// 36 + 1 + 4 bytes leave 214 for the name: 71 three-byte letters, or 71 letters with one
// two-byte mark each.
TEST(StoredDocumentNameTest, ShortensByWholeCharactersToFitTheFileSystem)
{
    // "語" takes three UTF-8 bytes, so 214 / 3 leaves room for 71.
    const QString cjk = storedDocumentFileName(uuid, repeated(QString::fromUtf8("語"), 100));
    EXPECT_EQ(cjk, uuid + u'-' + repeated(QString::fromUtf8("語"), 71) + QStringLiteral(".pdf"));
    // "e" plus U+0301 is 1 + 2 = 3 bytes per character, again 71.
    const QString marked = storedDocumentFileName(uuid, repeated(QString::fromUtf8("e\u0301"), 100));
    EXPECT_EQ(marked, uuid + u'-' + repeated(QString::fromUtf8("e\u0301"), 71) + QStringLiteral(".pdf"));
    // This single character needs 1 + 240 = 241 bytes, more than 214. No whole character fits, so
    // the name falls back to "Document".
    const QString oneHugeCharacter =
        storedDocumentFileName(uuid, u'a' + repeated(QString::fromUtf8("\u0301"), 120));
    EXPECT_EQ(oneHugeCharacter, uuid + QStringLiteral("-Document.pdf"));
}

} // namespace
} // namespace BrenvoShare
