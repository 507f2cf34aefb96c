/*
 * Tests RtfReader::plainText against rows of RTF bytes and the text each should give, with nullopt
 * meaning the input is refused as RTF. One suite covers syntax: control words, groups, skipped
 * destinations, fields, code pages, Unicode escapes and damaged input. The other reads documents
 * saved by real word processors from the fixture folder. Both instantiate the one parameterised
 * PlainText test and name each case by its row name.
 */
#include "Platform/Text/RtfReader.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// One case: name labels the test instance, rtf is the raw input and text the expected result.
struct Row
{
    const char* name;
    QByteArray rtf;
    // nullopt when the input must be refused; an empty QString when it is RTF without any text, as
    // in the emptyDocument row.
    std::optional<QString> text;
};

class RtfReaderTest : public ::testing::TestWithParam<Row>
{};

TEST_P(RtfReaderTest, PlainText)
{
    // Compares optionals, so a refusal and an empty text are told apart.
    EXPECT_EQ(RtfReader::plainText(GetParam().rtf), GetParam().text);
}

QString text(const char16_t* characters)
{
    return QString::fromUtf16(characters);
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, RtfReaderTest,
    ::testing::Values(
        Row{"notRtf", "plain words", std::nullopt}, Row{"empty", "", std::nullopt},
        Row{"leadingSpace", " {\\rtf1 x}", std::nullopt}, Row{"emptyDocument", "{\\rtf1}", QString()},
        Row{"paragraphsAndLines", "{\\rtf1\\ansi one\\par two\\line three\\par\r\nfour}",
            text(u"one\ntwo\nthree\nfour")},
        Row{"sourceLineBreaksAreNotText", "{\\rtf1 a\r\nb\nc}", text(u"abc")},
        Row{"escapedLineBreakIsParagraph", "{\\rtf1 a\\\nb}", text(u"a\nb")},
        Row{"tabsAndCells", "{\\rtf1 a\\tab b\\par\\intbl x\\cell y\\cell\\row z}", text(u"a\tb\nx\ty\nz")},
        Row{"controlWordDelimiter", "{\\rtf1\\b bold\\b0  space}", text(u"bold space")},
        Row{"literalBraces", "{\\rtf1 \\{a\\} \\\\}", text(u"{a} \\")},
        Row{"typographicSymbols",
            "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\~\\-\\_}",
            text(u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022\u00A0\u00AD\u2011")},
        Row{"skippedDestinations",
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
            "{\\info{\\title T}{\\author A}}{\\*\\generator G;}body{\\pict\\pngblip 89504e47}{\\*\\bkmkstart "
            "b} end}",
            text(u"body end")},
        Row{"fieldResultKeptInstructionDropped",
            "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"https://x.example\"}{\\fldrslt the site}}!}",
            text(u"see the site!")},
        Row{"fieldResultMarkedIgnorable", "{\\rtf1 {\\field{\\*\\fldinst X}{\\*\\fldrslt{shown}}}}",
            text(u"shown")},
        Row{"minusWithoutDigitsIsText", "{\\rtf1 x\\b- y\\i-1 z}", text(u"x- yz")},
        Row{"unknownControlWordsIgnored", "{\\rtf1\\madeupword12 text\\another-3 more}", text(u"textmore")},
        Row{"hexEscapesInDefaultCodePage", "{\\rtf1\\ansi caf\\'e9 \\'93q\\'94}",
            text(u"caf\u00E9 \u201Cq\u201D")},
        Row{"hexEscapesInDocumentCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
            text(u"\u041F\u0440\u0438\u0432\u0435\u0442")},
        Row{"doubleByteCodePage", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", text(u"\u65E5\u672C")},
        Row{"fontCharacterSet",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial "
            "Cyr;}}"
            "\\'e9{\\f1 \\'e9}\\'e9}",
            text(u"\u00E9\u0439\u00E9")},
        Row{"defaultFontCharacterSet", "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fcharset161 Greek;}}\\'e1}",
            text(u"\u03B1")},
        Row{"macCodePage", "{\\rtf1\\mac \\'8e}", text(u"\u00E9")},
        Row{"unicodeWithFallback", "{\\rtf1 \\u8212\\'97 a\\u233? b}", text(u"\u2014 a\u00E9 b")},
        Row{"unicodeNegative", "{\\rtf1 \\u-3913?}", text(u"\uF0B7")},
        Row{"unicodeSurrogatePair", "{\\rtf1\\uc0 \\u-10179\\u-8704 }", text(u"\U0001F600")},
        Row{"fallbackCountTwo", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", text(u"\u20ACx")},
        Row{"fallbackCountIsScoped", "{\\rtf1 {\\uc0 \\u8364}\\u8364?}", text(u"\u20AC\u20AC")},
        Row{"fallbackEndsWithGroup", "{\\rtf1\\uc3 {\\u8364}x}", text(u"\u20ACx")},
        Row{"binaryDataSkipped", QByteArray("{\\rtf1 {\\pict\\bin4 }}{}}after}", 31), text(u"after")},
        Row{"cutShort", "{\\rtf1 unfinished {\\b bold", text(u"unfinished bold")},
        Row{"textAfterDocumentIgnored", "{\\rtf1 inside}outside", text(u"inside")}),
    Testing::RowName());

// A fixture that cannot be opened records a failure but still returns empty bytes, which plainText
// refuses, so that row fails as well.
QByteArray fixture(const char* name)
{
    QFile file(Testing::fixturePath(QStringLiteral("rtf/") + QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Documents written by real word processors (tests/fixtures/rtf; the sources beside them).
INSTANTIATE_TEST_SUITE_P(
    WordProcessors, RtfReaderTest,
    ::testing::Values(
        Row{"libreofficeLetter", fixture("libreoffice-letter.rtf"),
            text(u"Spaced \u201Crepetition\u201D \u2014 notes\n"
                 u"Caf\u00E9 au lait, na\u00EFve fa\u00E7ade: \u2018quoted\u2019 and \u201Cdouble\u201D "
                 u"\u2013 with an "
                 u"en dash\u2026 and \u00A9 2024.\n"
                 u"Tab: between words.\nSecond line of the same paragraph.\n"
                 u"\u2022\tFirst bullet\n\u2022\tSecond bullet\n"
                 u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, "
                 u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439 "
                 u"\u0442\u0435\u043A\u0441\u0442, \u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8, "
                 u"\uD55C\uAD6D\uC5B4, \u05E2\u05D1\u05E8\u05D9\u05EA, emoji \U0001F3B4 card.\n"
                 u"Card\tDue\nKanji\t3\n"
                 u"Visit the deck page today.\n"
                 u"Braces {like these} and a back\\slash.\n")},
        Row{"abiwordLetter", fixture("abiword-letter.rtf"),
            text(u"Spaced \u201Crepetition\u201D \u2014 notes\n"
                 u"Caf\u00E9 au lait, na\u00EFve fa\u00E7ade: \u2018quoted\u2019 and \u201Cdouble\u201D "
                 u"\u2013 with an "
                 u"en dash\u2026 and \u00A9 2024.\n"
                 u"Tab: between words.\nSecond line of the same paragraph.\n"
                 u"\u2022\tFirst bullet\n\u2022\tSecond bullet\n"
                 u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, "
                 u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439 "
                 u"\u0442\u0435\u043A\u0441\u0442, \u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8, "
                 u"\uD55C\uAD6D\uC5B4, \u05E2\u05D1\u05E8\u05D9\u05EA\U0001F3B4, emoji  card.\n"
                 u"Card\tDue\nKanji\t3\n\n"
                 u"Visit the deck page today.\n"
                 u"Braces {like these} and a back\\slash.\n\n\n\n")},
        Row{"libreofficePicture", fixture("libreoffice-picture.rtf"),
            text(u"Before the picture.\n\nAfter the picture.\n")},
        Row{"abiwordPicture", fixture("abiword-picture.rtf"),
            text(u"Before the picture.\n\nAfter the picture.\n\n\n\n")},
        Row{"libreofficeHeaderFooterFootnote", fixture("libreoffice-pages.rtf"),
            text(u"Body with a footnote and more body.\n"
                 u"Nonbreaking  spaces and a non-breaking\u00ADhyphen: A\u2011B, and an nbsp: 10 km.\n"
                 u"Page two after a break.\n")}),
    Testing::RowName());

} // namespace
} // namespace Platform
