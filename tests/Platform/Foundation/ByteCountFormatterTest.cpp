/*
 * Runs ByteCountFormatter over tables of byte counts and the text expected in each locale, one
 * test per row, with PrintTo naming a row by its locale and count in test output.
 */
#include "Platform/Foundation/ByteCountFormatter.h"

#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One row: the locale name, the count to format, and the expected text in UTF-8.
struct ByteCountCase
{
    const char* locale;
    qint64 byteCount;
    const char* text;
};

void PrintTo(const ByteCountCase& row, std::ostream* stream)
{
    *stream << row.locale << ' ' << row.byteCount;
}

class ByteCountFormatterTest : public ::testing::TestWithParam<ByteCountCase>
{};

// Units step by 1000 and round half to even: 1,499 and 2,500 give KB values of 1 and 2, 1,500
// gives 2, and 999,500 rounds up to a whole MB. MB keep one decimal (1,250,000 gives 1.2,
// 1,350,000 gives 1.4), GB and above two, with trailing zeros dropped (1,005,000,000 gives 1 GB).
TEST_P(ByteCountFormatterTest, FileStyle)
{
    const ByteCountCase& row = GetParam();
    // The locale is built from its name; the formatter takes its words, digits and separators from
    // it.
    const Platform::ByteCountFormatter formatter{Platform::Locale(QString::fromLatin1(row.locale))};
    // The expected text is decoded from UTF-8 so rows can hold any script.
    EXPECT_EQ(formatter.string(row.byteCount), QString::fromUtf8(row.text));
}

// Every unit boundary: the last count shown in a unit, and the first of the next, including the
// counts that round up into it.
INSTANTIATE_TEST_SUITE_P(
    English, ByteCountFormatterTest,
    ::testing::Values(
        ByteCountCase{"en_US", 0, "Zero KB"}, ByteCountCase{"en_US", 1, "1 byte"},
        ByteCountCase{"en_US", 2, "2 bytes"}, ByteCountCase{"en_US", 999, "999 bytes"},
        ByteCountCase{"en_US", 1'000, "1 KB"}, ByteCountCase{"en_US", 1'499, "1 KB"},
        ByteCountCase{"en_US", 1'500, "2 KB"}, ByteCountCase{"en_US", 2'500, "2 KB"},
        ByteCountCase{"en_US", 9'999, "10 KB"}, ByteCountCase{"en_US", 999'499, "999 KB"},
        ByteCountCase{"en_US", 999'500, "1 MB"}, ByteCountCase{"en_US", 999'999, "1 MB"},
        ByteCountCase{"en_US", 1'000'000, "1 MB"}, ByteCountCase{"en_US", 1'234'567, "1.2 MB"},
        ByteCountCase{"en_US", 1'250'000, "1.2 MB"}, ByteCountCase{"en_US", 1'350'000, "1.4 MB"},
        ByteCountCase{"en_US", 52'428'800, "52.4 MB"}, ByteCountCase{"en_US", 999'949'999, "999.9 MB"},
        ByteCountCase{"en_US", 999'950'000, "1 GB"}, ByteCountCase{"en_US", 1'234'567'890, "1.23 GB"},
        ByteCountCase{"en_US", 1'005'000'000, "1 GB"}, ByteCountCase{"en_US", 1'015'000'000, "1.02 GB"},
        ByteCountCase{"en_US", 12'345'678'987, "12.35 GB"}, ByteCountCase{"en_US", 999'995'000'000, "1 TB"},
        ByteCountCase{"en_US", 1'500'000'000'000, "1.5 TB"},
        ByteCountCase{"en_US", 999'994'999'999'999, "999.99 TB"},
        ByteCountCase{"en_US", 999'995'000'000'000, "1 PB"},
        ByteCountCase{"en_US", 1'234'567'000'000'000'000, "1,234.57 PB"},
        ByteCountCase{"en_US", -1'500, "-2 KB"}));

// German rows check comma decimals, dot grouping, the same unit word for one and many bytes, and
// the locale's own word for zero.
INSTANTIATE_TEST_SUITE_P(
    German, ByteCountFormatterTest,
    ::testing::Values(ByteCountCase{"de_DE", 0, "Null KB"}, ByteCountCase{"de_DE", 1, "1 Byte"},
                      ByteCountCase{"de_DE", 999, "999 Byte"}, ByteCountCase{"de_DE", 1'000, "1 KB"},
                      ByteCountCase{"de_DE", 999'999, "1 MB"}, ByteCountCase{"de_DE", 1'234'567, "1,2 MB"},
                      ByteCountCase{"de_DE", 52'428'800, "52,4 MB"},
                      ByteCountCase{"de_DE", 1'234'567'890, "1,23 GB"},
                      ByteCountCase{"de_DE", 1'234'567'000'000'000'000, "1.234,57 PB"}));

// French rows check the locale's own unit names; the Arabic rows check a count written as a word
// with no digit, and the locale's own digits and decimal sign.
INSTANTIATE_TEST_SUITE_P(OtherLocales, ByteCountFormatterTest,
                         ::testing::Values(ByteCountCase{"fr_FR", 1, "1 octet"},
                                           ByteCountCase{"fr_FR", 1'234'567, "1,2 Mo"},
                                           ByteCountCase{"ar", 2, "بايتان"},
                                           ByteCountCase{"ar", 1'234'567, "١٫٢ ميغابايت"}));

} // namespace
