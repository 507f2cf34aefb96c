/*
 * Tests a Localizer built over the fixture tables: plural category choice per language, positional
 * arguments, MessageFormat quoting, lookup from region through language and English to the key,
 * and skipping broken tables or entries. fillPlaceholders is tested alone row by row, and
 * localizedInteger is compared with ICU's number formatter for every locale ICU lists.
 */
#include "Platform/Localization/Localizer.h"

#include "Platform/Localization/PlaceholderFormat.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <limits>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

namespace {

using Platform::FormatArgument;
using Platform::Locale;
using Platform::Localizer;

// Reads tables from the test fixture folder rather than the installed ones, so each test knows
// which entries exist.
Localizer fixtureLocalizer(const char* locale)
{
    return Localizer(Locale(QString::fromLatin1(locale)),
                     Testing::fixturePath(QStringLiteral("localization")));
}

struct PluralCase
{
    const char* name;
    const char* locale;
    qint64 count;
    const char* text;
};

class LocalizerPlural : public ::testing::TestWithParam<PluralCase>
{};

TEST_P(LocalizerPlural, ChoosesTheLanguagesCategory)
{
    const PluralCase& row = GetParam();
    EXPECT_EQ(fixtureLocalizer(row.locale).string(QStringLiteral("%lld files"), {row.count}),
              QString::fromUtf8(row.text));
}

// Arabic has all six categories; French counts 0 as one and a million as many.
INSTANTIATE_TEST_SUITE_P(
    Categories, LocalizerPlural,
    ::testing::Values(
        PluralCase{"ar_0", "ar", 0, "zero ٠"}, PluralCase{"ar_1", "ar", 1, "one ١"},
        PluralCase{"ar_2", "ar", 2, "two ٢"}, PluralCase{"ar_3", "ar", 3, "few ٣"},
        PluralCase{"ar_10", "ar", 10, "few ١٠"}, PluralCase{"ar_103", "ar", 103, "few ١٠٣"},
        PluralCase{"ar_11", "ar", 11, "many ١١"}, PluralCase{"ar_99", "ar", 99, "many ٩٩"},
        PluralCase{"ar_100", "ar", 100, "other ١٠٠"}, PluralCase{"ar_102", "ar", 102, "other ١٠٢"},
        PluralCase{"en_US_0", "en_US", 0, "0 files"}, PluralCase{"en_US_1", "en_US", 1, "1 file"},
        PluralCase{"en_US_2", "en_US", 2, "2 files"}, PluralCase{"en_US_minus1", "en_US", -1, "-1 file"},
        PluralCase{"fr_FR_0", "fr_FR", 0, "0 fichier"}, PluralCase{"fr_FR_1", "fr_FR", 1, "1 fichier"},
        PluralCase{"fr_FR_2", "fr_FR", 2, "2 fichiers"},
        PluralCase{"fr_FR_1000000", "fr_FR", 1000000, "1000000 de fichiers"}),
    Testing::RowName());

// The French entry places the string argument first through positional placeholders, while the
// English one keeps the argument order.
TEST(Localizer, PositionalPlaceholdersReorderArguments)
{
    const QList<FormatArgument> arguments{2, QStringLiteral("Spanish")};
    EXPECT_EQ(fixtureLocalizer("fr_FR").string(QStringLiteral("%lld cards from %@"), arguments),
              QStringLiteral("De Spanish : 2 cartes"));
    EXPECT_EQ(fixtureLocalizer("en_US").string(QStringLiteral("%lld cards from %@"), arguments),
              QStringLiteral("2 cards from Spanish"));
}

// Apostrophes and braces keep their MessageFormat meaning in every translation, with or without a
// plural block: a lone apostrophe is literal, a doubled one is one, and one before a brace quotes it.
TEST(Localizer, TranslationsFollowMessageFormatQuoting)
{
    const Localizer french = fixtureLocalizer("fr_FR");
    EXPECT_EQ(french.string(QStringLiteral("Open the app")), QStringLiteral("Ouvrir l'app"));
    EXPECT_EQ(french.string(QStringLiteral("Doubled apostrophe"), {QStringLiteral("Emma")}),
              QStringLiteral("L'app d'Emma"));
    EXPECT_EQ(french.string(QStringLiteral("Quoted braces"), {3}), QStringLiteral("{3}"));
}

// pt_BR finds Cancel in its own table, Add in pt, the next key only in English, and the last
// nowhere, so the key itself is returned. de_AT has no table of its own and reaches de.
TEST(Localizer, LooksThroughRegionLanguageAndEnglishThenTheKey)
{
    const Localizer brazilian = fixtureLocalizer("pt_BR");
    EXPECT_EQ(brazilian.string(QStringLiteral("Cancel")), QStringLiteral("Cancelar (pt_BR)"));
    EXPECT_EQ(brazilian.string(QStringLiteral("Add")), QStringLiteral("Adicionar (pt)"));
    EXPECT_EQ(brazilian.string(QStringLiteral("Only in English")),
              QStringLiteral("Only in the English table"));
    EXPECT_EQ(brazilian.string(QStringLiteral("Nowhere")), QStringLiteral("Nowhere"));
    EXPECT_EQ(fixtureLocalizer("de_AT").string(QStringLiteral("Cancel")), QStringLiteral("Abbrechen (de)"));
}

TEST(Localizer, UnusableTablesAndEntriesAreSkipped)
{
    // es.json is cut off; pt_BR's "Broken" does not parse, so the English entry serves.
    EXPECT_EQ(fixtureLocalizer("es_ES").string(QStringLiteral("Cancel")), QStringLiteral("Cancel"));
    EXPECT_EQ(fixtureLocalizer("pt_BR").string(QStringLiteral("Broken")),
              QStringLiteral("Broken in English"));
}

// With no tables at all, no plural choice is made, so "1 cards" keeps the key's wording. A
// filled-in argument is inserted as given, not read again for placeholders.
TEST(Localizer, MissingTablesGiveTheKeysWithArgumentsFilledIn)
{
    const Localizer nowhere(Locale(QStringLiteral("ja_JP")),
                            Testing::sandboxDirectory() + QStringLiteral("/none"));
    EXPECT_EQ(nowhere.string(QStringLiteral("Cancel")), QStringLiteral("Cancel"));
    EXPECT_EQ(nowhere.string(QStringLiteral("%lld-day streak. %lld cards due."), {1, 1}),
              QStringLiteral("1-day streak. 1 cards due."));
    EXPECT_EQ(nowhere.string(QStringLiteral("%@ Updated %@."),
                             {QStringLiteral("6-day streak. 12 cards due."), QStringLiteral("7 hours ago")}),
              QStringLiteral("6-day streak. 12 cards due. Updated 7 hours ago."));
}

struct FillCase
{
    const char* name;
    const char* format;
    QList<FormatArgument> arguments;
    const char* text;
};

class PlaceholderFill : public ::testing::TestWithParam<FillCase>
{};

TEST_P(PlaceholderFill, FillsInOnePass)
{
    const FillCase& row = GetParam();
    EXPECT_EQ(Platform::fillPlaceholders(QString::fromUtf8(row.format), row.arguments, Locale()),
              QString::fromUtf8(row.text));
}

// "%2$@ then %1$lld" with {5, "text"} takes the second argument first. %% gives one percent sign.
// A missing argument, an out-of-range position and unknown conversions (%s, a width as in %5d, a
// lone trailing %) are all left as written. Signed, 64-bit and unsigned integers are accepted,
// numbers are never grouped, and the smallest qint64 is printed in full.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceholderFill,
    ::testing::Values(
        FillCase{"inOrder", "%lld-day streak. %lld cards due.", {6, 12}, "6-day streak. 12 cards due."},
        FillCase{"positional", "%2$@ then %1$lld", {5, QStringLiteral("text")}, "text then 5"},
        FillCase{"repeatedPosition", "%1$lld/%1$lld", {3}, "3/3"},
        FillCase{"shortIntegerForms", "%d %ld", {1, 2}, "1 2"},
        FillCase{"integerTypes", "%lld %lld %lld", {std::int64_t{7}, qint64{8}, 9u}, "7 8 9"},
        FillCase{"noGrouping", "%lld", {qint64{1234567}}, "1234567"},
        FillCase{"largest", "%lld", {std::numeric_limits<qint64>::min()}, "-9223372036854775808"},
        FillCase{"percent", "100%% of %lld", {7}, "100% of 7"},
        FillCase{"filledTextIsNotRead", "%@ and %lld", {QStringLiteral("%lld"), 1}, "%lld and 1"},
        FillCase{"missingArgumentKept", "%@ Updated %@.", {QStringLiteral("A")}, "A Updated %@."},
        FillCase{"positionOutOfRange", "%3$@", {QStringLiteral("A")}, "%3$@"},
        FillCase{"unknownConversionKept", "%s %5d %", {QStringLiteral("A")}, "%s %5d %"}),
    Testing::RowName());

// In every locale ICU knows, a whole number is written as ICU's number formatter writes it without
// grouping, in the locale's own digits.
TEST(LocalizedInteger, WritesWhatANumberFormatterWrites)
{
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    // More than a hundred locales shows ICU's locale data is present; with fewer the loop would
    // prove little.
    ASSERT_GT(count, 100);
    for (int32_t i = 0; i < count; ++i) {
        // The ICU name passes through Locale, which may canonicalise it or fall back, so the
        // expected text is built from locale.icuLocale() to compare like with like.
        const Locale locale(QString::fromLatin1(locales[i].getName()));
        for (const qint64 number :
             {qint64{0}, qint64{7}, qint64{1234567890}, std::numeric_limits<qint64>::max(), qint64{-5},
              std::numeric_limits<qint64>::min()}) {
            // Reset for each number, since ICU calls do nothing when the status passed in already
            // holds a failure.
            UErrorCode status = U_ZERO_ERROR;
            const icu::UnicodeString expected = icu::number::NumberFormatter::withLocale(locale.icuLocale())
                                                    .grouping(UNUM_GROUPING_OFF)
                                                    .formatInt(number, status)
                                                    .toString(status);
            ASSERT_TRUE(U_SUCCESS(status));
            // UnicodeString stores UTF-16, so its buffer maps directly onto QChar for the
            // comparison.
            EXPECT_EQ(Platform::localizedInteger(number, locale),
                      QString(reinterpret_cast<const QChar*>(expected.getBuffer()), expected.length()))
                << locale.identifier().toStdString() << ' ' << number;
        }
    }
}

} // namespace
