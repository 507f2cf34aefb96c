/*
 * Tests the text helpers in Strings: trimming a fixed set of whitespace and line breaks from both
 * ends, the exact membership of that set over every code point, whether a code point counts as a
 * letter, mark or digit, and cutting a string after a number of grapheme clusters. Each helper
 * gets table rows named by RowName, except the membership test, which scans the whole code space.
 */
#include "Platform/Text/Strings.h"

#include "tests/Support/RowName.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

struct TextRow
{
    const char* name;
    QString text;
    QString expected;
};

class Trimming : public testing::TestWithParam<TextRow>
{};

// Both forms: a copy of a string that stays, and a string of its own trimmed in place, whose
// shared copy must stay as it was.
TEST_P(Trimming, RemovesTheSetAtBothEndsOnly)
{
    EXPECT_EQ(trimmingWhitespaceAndNewlines(GetParam().text), GetParam().expected);
    QString own = GetParam().text;
    // detach leaves own as the only owner of its buffer; without it own would share the row's
    // buffer and only repeat the shared case below.
    own.detach();
    EXPECT_EQ(trimmingWhitespaceAndNewlines(std::move(own)), GetParam().expected);
    QString shared = GetParam().text;
    // other shares the buffer of shared, so trimming the moved string must not write through to
    // other.
    const QString other = shared;
    EXPECT_EQ(trimmingWhitespaceAndNewlines(std::move(shared)), GetParam().expected);
    EXPECT_EQ(other, GetParam().text);
}

// Rows show the set: tab to CR, space, no-break, ideographic and the other space separators, NEL,
// and the line and paragraph separators. Zero-width space, the byte order mark and U+001C to
// U+001F are not in it, and a combining mark left first after trimming stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, Trimming,
    testing::Values(TextRow{"empty", u""_s, u""_s}, TextRow{"onlyWhitespace", u" \t\r\n "_s, u""_s},
                    TextRow{"asciiSpaceAndControls", u" \t\n\v\f\rabc \r\n"_s, u"abc"_s},
                    TextRow{"noBreakSpace", u"\u00A0abc\u00A0"_s, u"abc"_s},
                    TextRow{"ideographicSpace", u"\u3000abc\u3000"_s, u"abc"_s},
                    TextRow{"otherSpaceSeparators", u"\u1680\u2000\u200A\u202F\u205Fabc"_s, u"abc"_s},
                    TextRow{"lineBreaksBeyondAscii", u"\u0085\u2028abc\u2029"_s, u"abc"_s},
                    TextRow{"innerWhitespaceKept", u"  a \n\u00A0 b  "_s, u"a \n\u00A0 b"_s},
                    TextRow{"zeroWidthSpaceKept", u"\u200Babc\u200B"_s, u"\u200Babc\u200B"_s},
                    TextRow{"byteOrderMarkKept", u"\uFEFFabc\uFEFF"_s, u"\uFEFFabc\uFEFF"_s},
                    TextRow{"informationSeparatorsKept", u"\u001Cabc\u001F"_s, u"\u001Cabc\u001F"_s},
                    TextRow{"combiningMarkAfterSpaceKept", u" \u0301abc"_s, u"\u0301abc"_s},
                    TextRow{"astralLetterKept", u" \U0001D400 "_s, u"\U0001D400"_s}),
    Testing::RowName());

TEST(WhitespaceOrNewline, IsExactlyTheSpaceSeparatorsTabAndTheListedLineBreaks)
{
    std::vector<char32_t> members;
    // Scans all 1,114,112 code points from 0 to 0x10FFFF, so any extra member would show up in the
    // list.
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (isWhitespaceOrNewline(codePoint)) {
            members.push_back(codePoint);
        }
    }
    // Twenty-five members: U+0009 to U+000D, space, NEL, no-break space, U+1680, the eleven from
    // U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
    const std::vector<char32_t> expected = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                            0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                            0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                            0x2029, 0x202F, 0x205F, 0x3000};
    EXPECT_EQ(members, expected);
}

struct CodePointRow
{
    const char* name;
    char32_t codePoint;
    bool expected;
};

class LetterMarkOrDigit : public testing::TestWithParam<CodePointRow>
{};

TEST_P(LetterMarkOrDigit, FollowsTheGeneralCategory)
{
    EXPECT_EQ(isLetterMarkOrDigit(GetParam().codePoint), GetParam().expected);
}

// Letters, all three kinds of mark and every kind of number, Roman numerals and fractions
// included, count; punctuation, symbols, emoji, the joiner, private use and unassigned code points
// do not. The two Unicode 15 rows need character data of at least that version.
INSTANTIATE_TEST_SUITE_P(
    Rows, LetterMarkOrDigit,
    testing::Values(
        CodePointRow{"latinLetter", U'a', true}, CodePointRow{"accentedLetter", U'\u00E9', true},
        CodePointRow{"cjkIdeograph", U'\u4E00', true},
        CodePointRow{"unicode15KawiLetter", U'\U00011F04', true},
        CodePointRow{"unicode15CjkExtensionH", U'\U00031350', true},
        CodePointRow{"nonspacingMark", U'\u0301', true}, CodePointRow{"spacingMark", U'\u0903', true},
        CodePointRow{"enclosingMark", U'\u20DD', true},
        CodePointRow{"variationSelectorIsAMark", U'\uFE0F', true},
        CodePointRow{"arabicIndicDigit", U'\u0663', true}, CodePointRow{"romanNumeral", U'\u2167', true},
        CodePointRow{"vulgarFraction", U'\u00BD', true}, CodePointRow{"hyphen", U'-', false},
        CodePointRow{"underscore", U'_', false}, CodePointRow{"space", U' ', false},
        CodePointRow{"colon", U':', false}, CodePointRow{"currencySymbol", U'\u20AC', false},
        CodePointRow{"mathSymbol", U'+', false}, CodePointRow{"emoji", U'\U0001F600', false},
        CodePointRow{"zeroWidthJoiner", U'\u200D', false}, CodePointRow{"privateUse", U'\uE000', false},
        CodePointRow{"unassigned", U'\U000E0080', false}),
    Testing::RowName());

struct GraphemeRow
{
    const char* name;
    QString text;
    qsizetype count;
    QString expected;
};

class FirstGraphemeClusters : public testing::TestWithParam<GraphemeRow>
{};

TEST_P(FirstGraphemeClusters, CutsBetweenUserPerceivedCharacters)
{
    // count is in grapheme clusters, not UTF-16 units, and a count past the end returns the whole
    // string.
    EXPECT_EQ(firstGraphemeClusters(GetParam().text, GetParam().count), GetParam().expected);
}

// Each of these counts as one cluster: a base letter with its combining marks, a ZWJ family, an
// emoji with a skin-tone modifier, a Hangul L-V-T syllable, and CR LF. Regional indicators pair
// up, so five of them make two flags and a lone indicator, and a count of 1 keeps only the first
// flag.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstGraphemeClusters,
    testing::Values(
        GraphemeRow{"shorterThanCount", u"abc"_s, 5, u"abc"_s}, GraphemeRow{"zeroCount", u"abc"_s, 0, u""_s},
        GraphemeRow{"asciiCut", QString(150, u'x'), 100, QString(100, u'x')},
        GraphemeRow{"combiningMarksStayWithTheirBase", u"e\u0301\u0323e\u0301x"_s, 2,
                    u"e\u0301\u0323e\u0301"_s},
        GraphemeRow{"markCountsOnceAtTheCut", u"ab\u0301c"_s, 2, u"ab\u0301"_s},
        GraphemeRow{"zwjFamilyIsOne", u"\U0001F468\u200D\U0001F469\u200D\U0001F467xyz"_s, 1,
                    u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s},
        GraphemeRow{"flagsArePairs", u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EE"_s, 1,
                    u"\U0001F1E9\U0001F1EA"_s},
        GraphemeRow{"skinToneModifier", u"\U0001F44D\U0001F3FDab"_s, 2, u"\U0001F44D\U0001F3FDa"_s},
        GraphemeRow{"hangulJamoSyllable", u"\u1100\u1161\u11A8\u1100"_s, 1, u"\u1100\u1161\u11A8"_s},
        GraphemeRow{"crLfIsOne", u"\r\nab"_s, 2, u"\r\na"_s},
        GraphemeRow{"fewerClustersThanCount", u"e\u0301e\u0301"_s, 3, u"e\u0301e\u0301"_s}),
    Testing::RowName());

} // namespace
