/*
 * Checks the quick plural-pattern reader against ICU's MessageFormat. Each parameter row runs one
 * pattern through both choosePluralForms and pluralFormsByMessageFormat and expects the same text
 * from each, or a refusal (nullopt) from both. The rows pin the points where a reader could go
 * wrong: an explicit =N before a category, an offset that shifts only the category, nesting,
 * quoting, # substitution and malformed input. A second test goes through every shipped
 * translation table with a spread of counts. It requires the MessageFormat reading to succeed and
 * choosePluralForms to agree with it.
 */
#include "Platform/Localization/PluralForms.h"

#include "Platform/Localization/StringTable.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Platform::FormatArgument;
using Platform::Locale;

// One table row; the pattern's argument numbers count from 1 into arguments, so {1, ...} reads
// arguments[0].
struct PatternCase
{
    const char* name;
    const char* locale;
    const char* pattern;
    QList<FormatArgument> arguments;
    std::optional<const char*> text; // none: refused
};

class PluralPattern : public ::testing::TestWithParam<PatternCase>
{};

// Each row as ICU's MessageFormat reads it, whether or not the quick reading takes it on.
TEST_P(PluralPattern, ReadsAsMessageFormat)
{
    const PatternCase& row = GetParam();
    const Locale locale(QString::fromLatin1(row.locale));
    const QString pattern = QString::fromUtf8(row.pattern);
    // An empty optional means both readers must refuse, not return some fallback string.
    const std::optional<QString> expected =
        row.text ? std::optional(QString::fromUtf8(*row.text)) : std::optional<QString>();
    // Both readers are held to one expected value, so a passing row shows that they agree on that
    // pattern.
    EXPECT_EQ(Platform::choosePluralForms(pattern, row.arguments, locale), expected);
    EXPECT_EQ(Platform::pluralFormsByMessageFormat(pattern, row.arguments, locale), expected);
}

// Arabic uses all six categories; the rows expect 0 zero, 1 one, 2 two, 103 few, 11 many and 100
// other.
constexpr const char* arabic = "{1, plural, zero {z} one {o} two {t} few {f} many {m} other {x}}";
// The =1 branch compares the raw count, and the categories see the count minus 1: count 2 becomes
// 1, so "one" gives "you and one"; count 3 becomes 2, so "other".
constexpr const char* offset = "{1, plural, offset:1 =1 {you} one {you and one} other {you and more}}";
// The outer plural selects by argument 1 and the inner one by argument 2: with {1, 7} the outer
// takes "one" and the inner takes "other", giving "1 of n".
constexpr const char* nested = "{1, plural, one {{2, plural, one {1 of 1} other {1 of n}}} other {n}}";

// In the quoting row, '' gives one apostrophe, '{' and '}' give literal braces, and the apostrophe
// in "don't" stays because no brace follows it; a plural with a text argument, a missing other
// branch or an unclosed brace is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, PluralPattern,
    ::testing::Values(
        PatternCase{"plainText", "en", "Get started", {}, "Get started"},
        PatternCase{"arabicZero", "ar", arabic, {0}, "z"}, PatternCase{"arabicOne", "ar", arabic, {1}, "o"},
        PatternCase{"arabicTwo", "ar", arabic, {2}, "t"}, PatternCase{"arabicFew", "ar", arabic, {103}, "f"},
        PatternCase{"arabicMany", "ar", arabic, {11}, "m"},
        PatternCase{"arabicOther", "ar", arabic, {100}, "x"},
        PatternCase{"missingCategoryTakesOther", "ar", "{1, plural, one {o} other {x}}", {2}, "x"},
        PatternCase{
            "explicitValueFirst", "en", "{1, plural, one {one} =1 {exactly} other {n}}", {1}, "exactly"},
        PatternCase{"explicitValueIgnoresOffset", "en", offset, {1}, "you"},
        PatternCase{"offsetShiftsTheCategory", "en", offset, {2}, "you and one"},
        PatternCase{"offsetPastOne", "en", offset, {3}, "you and more"},
        PatternCase{
            "secondArgument", "en", "%1$lld {2, plural, one {card} other {cards}}", {5, 1}, "%1$lld card"},
        PatternCase{"nested", "en", nested, {1, 7}, "1 of n"},
        PatternCase{
            "quoting", "en", "It''s '{'{1, plural, one {one} other {n}}'}' don't", {1}, "It's {one} don't"},
        PatternCase{"hash", "en", "{1, plural, one {# item} other {# items}}", {3}, "3 items"},
        PatternCase{"select", "en", "{1, select, a {A} other {B}}", {QStringLiteral("a")}, "A"},
        PatternCase{"simpleArgument", "en", "[{1}]", {5}, "[5]"},
        PatternCase{
            "textForAPlural", "en", "{1, plural, one {a} other {b}}", {QStringLiteral("x")}, std::nullopt},
        PatternCase{"noOther", "en", "{1, plural, one {a}}", {1}, std::nullopt},
        PatternCase{"unclosed", "en", "{1, plural, one {a} other {b}", {1}, std::nullopt}),
    Testing::RowName());

// Every translation we ship, for counts across the categories of every language, reads as
// MessageFormat reads it.
TEST(PluralForms, EveryTranslationReadsAsMessageFormat)
{
    const QDir folder(QStringLiteral(BRENVO_SOURCE_DIR "/translations"));
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // The counts cover the small values, the boundaries near 10, 20 and 100 where plural rules
    // differ, a value past 32 bits and a negative value.
    const QList<qint64> counts = {0, 1, 2, 3, 5, 11, 12, 21, 100, 101, 102, 1000000, 123456789012, -1};
    for (const QString& file : files) {
        const Platform::StringTable table = Platform::StringTable::load(folder.filePath(file));
        // completeBaseName turns "pt_BR.json" into "pt_BR", so each file must be named by its
        // locale code.
        const Locale locale(QFileInfo(file).completeBaseName());
        for (const QString& key : table.keys()) {
            const QString& pattern = table.find(key)->translation;
            for (const qint64 count : counts) {
                // Two layouts, (count, count) and (1, count), so patterns that select on either
                // argument see every count, both alone and beside a singular.
                for (const QList<FormatArgument>& arguments :
                     {QList<FormatArgument>{count, count}, QList<FormatArgument>{1, count}}) {
                    SCOPED_TRACE((file + u' ' + key + u' ' + QString::number(count)).toStdString());
                    const std::optional<QString> expected =
                        Platform::pluralFormsByMessageFormat(pattern, arguments, locale);
                    // ASSERT ends the whole test at the first pattern MessageFormat cannot read,
                    // since a comparison with nullopt would say nothing.
                    ASSERT_TRUE(expected);
                    EXPECT_EQ(Platform::choosePluralForms(pattern, arguments, locale), expected);
                }
            }
        }
    }
}

} // namespace
