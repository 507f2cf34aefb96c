/*
 * Checks the file-style byte count text in several locales, one parameterised row per case, with
 * the row's name field labelling the test through RowName. The rows fix the formatter's rules:
 * units step by 1000, counts under 1000 are shown in bytes, kilobytes carry no decimals, megabytes
 * one and larger units two, trailing zeros are dropped, and halves round to the even neighbour. A
 * count that rounds up to 1000 of a unit is shown as 1 of the next, and petabytes, the largest
 * unit, group their thousands.
 */
#include "Platform/Localization/ByteCountFormatter.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"

#include <gtest/gtest.h>

namespace {

// name labels the test, locale is the identifier passed to Locale, and text is the expected UTF-8
// output.
struct ByteCountCase
{
    const char* name;
    const char* locale;
    qint64 byteCount;
    const char* text;
};

class ByteCountFormatterTest : public ::testing::TestWithParam<ByteCountCase>
{};

TEST_P(ByteCountFormatterTest, FileStyle)
{
    const ByteCountCase& row = GetParam();
    const Platform::ByteCountFormatter formatter{Platform::Locale(QString::fromLatin1(row.locale))};
    // Worked rows: 1500 is 1.5 KB and 2500 is 2.5 KB, and both round to 2 KB. 999,950,000 is
    // 999.95 MB, which rounds to 1000.0 MB and so reads 1 GB. 1,005,000,000 is 1.005 GB, which
    // rounds to 1.00 and loses its zeros. 1,234,567,000,000,000,000 is 1234.567 PB and reads
    // "1,234.57 PB".
    EXPECT_EQ(formatter.string(row.byteCount), QString::fromUtf8(row.text));
}

// Every unit boundary: the last count shown in a unit, and the first of the next, including the
// counts that round up into it.
INSTANTIATE_TEST_SUITE_P(
    English, ByteCountFormatterTest,
    ::testing::Values(ByteCountCase{"en_US_0", "en_US", 0, "Zero KB"},
                      ByteCountCase{"en_US_1", "en_US", 1, "1 byte"},
                      ByteCountCase{"en_US_2", "en_US", 2, "2 bytes"},
                      ByteCountCase{"en_US_999", "en_US", 999, "999 bytes"},
                      ByteCountCase{"en_US_1000", "en_US", 1'000, "1 KB"},
                      ByteCountCase{"en_US_1499", "en_US", 1'499, "1 KB"},
                      ByteCountCase{"en_US_1500", "en_US", 1'500, "2 KB"},
                      ByteCountCase{"en_US_2500", "en_US", 2'500, "2 KB"},
                      ByteCountCase{"en_US_9999", "en_US", 9'999, "10 KB"},
                      ByteCountCase{"en_US_999499", "en_US", 999'499, "999 KB"},
                      ByteCountCase{"en_US_999500", "en_US", 999'500, "1 MB"},
                      ByteCountCase{"en_US_999999", "en_US", 999'999, "1 MB"},
                      ByteCountCase{"en_US_1000000", "en_US", 1'000'000, "1 MB"},
                      ByteCountCase{"en_US_1234567", "en_US", 1'234'567, "1.2 MB"},
                      ByteCountCase{"en_US_1250000", "en_US", 1'250'000, "1.2 MB"},
                      ByteCountCase{"en_US_1350000", "en_US", 1'350'000, "1.4 MB"},
                      ByteCountCase{"en_US_52428800", "en_US", 52'428'800, "52.4 MB"},
                      ByteCountCase{"en_US_999949999", "en_US", 999'949'999, "999.9 MB"},
                      ByteCountCase{"en_US_999950000", "en_US", 999'950'000, "1 GB"},
                      ByteCountCase{"en_US_1234567890", "en_US", 1'234'567'890, "1.23 GB"},
                      ByteCountCase{"en_US_1005000000", "en_US", 1'005'000'000, "1 GB"},
                      ByteCountCase{"en_US_1015000000", "en_US", 1'015'000'000, "1.02 GB"},
                      ByteCountCase{"en_US_12345678987", "en_US", 12'345'678'987, "12.35 GB"},
                      ByteCountCase{"en_US_999995000000", "en_US", 999'995'000'000, "1 TB"},
                      ByteCountCase{"en_US_1500000000000", "en_US", 1'500'000'000'000, "1.5 TB"},
                      ByteCountCase{"en_US_999994999999999", "en_US", 999'994'999'999'999, "999.99 TB"},
                      ByteCountCase{"en_US_999995000000000", "en_US", 999'995'000'000'000, "1 PB"},
                      ByteCountCase{"en_US_1234567000000000000", "en_US", 1'234'567'000'000'000'000,
                                    "1,234.57 PB"},
                      ByteCountCase{"en_US_minus1500", "en_US", -1'500, "-2 KB"}),
    Testing::RowName());

// Zero is spelled out in the locale's own word, the byte unit takes no plural, and the decimal and
// grouping separators swap, so 1234.57 PB becomes "1.234,57 PB".
INSTANTIATE_TEST_SUITE_P(German, ByteCountFormatterTest,
                         ::testing::Values(ByteCountCase{"de_DE_0", "de_DE", 0, "Null KB"},
                                           ByteCountCase{"de_DE_1", "de_DE", 1, "1 Byte"},
                                           ByteCountCase{"de_DE_999", "de_DE", 999, "999 Byte"},
                                           ByteCountCase{"de_DE_1000", "de_DE", 1'000, "1 KB"},
                                           ByteCountCase{"de_DE_999999", "de_DE", 999'999, "1 MB"},
                                           ByteCountCase{"de_DE_1234567", "de_DE", 1'234'567, "1,2 MB"},
                                           ByteCountCase{"de_DE_52428800", "de_DE", 52'428'800, "52,4 MB"},
                                           ByteCountCase{"de_DE_1234567890", "de_DE", 1'234'567'890,
                                                         "1,23 GB"},
                                           ByteCountCase{"de_DE_1234567000000000000", "de_DE",
                                                         1'234'567'000'000'000'000, "1.234,57 PB"}),
                         Testing::RowName());

// Unit names are localised too, and in Arabic a count of two is written as a single word with no
// numeral, while 1.2 MB uses Arabic-Indic digits.
INSTANTIATE_TEST_SUITE_P(OtherLocales, ByteCountFormatterTest,
                         ::testing::Values(ByteCountCase{"fr_FR_1", "fr_FR", 1, "1 octet"},
                                           ByteCountCase{"fr_FR_1234567", "fr_FR", 1'234'567, "1,2 Mo"},
                                           ByteCountCase{"ar_2", "ar", 2, "بايتان"},
                                           ByteCountCase{"ar_1234567", "ar", 1'234'567, "١٫٢ ميغابايت"}),
                         Testing::RowName());

} // namespace
