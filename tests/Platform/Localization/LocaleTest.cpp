/*
 * Tests how locale names are canonicalised into an identifier and a lookup chain, which languages
 * lay out right to left, and how the current locale is chosen from LC_ALL, LC_MESSAGES, LANG and
 * LANGUAGE. Environment variables are set through ScopedEnvironment objects confined to braced
 * blocks. The last test expects English text again once its blocks have closed. preferredLocale is
 * tested with a given predicate deciding which languages have a string table, and then through
 * currentLocale with the installed tables.
 */
#include "Platform/Localization/Locale.h"

#include "Platform/Localization/ByteCountFormatter.h"
#include "Platform/Localization/Localization.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Platform::Locale;

// chain is the expected lookup chain, most specific first and ending at the bare language.
struct NameCase
{
    const char* name;
    const char* input;
    const char* identifier;
    QStringList chain;
};

class LocaleName : public ::testing::TestWithParam<NameCase>
{};

TEST_P(LocaleName, Canonicalises)
{
    const NameCase& row = GetParam();
    const Locale locale{QString::fromLatin1(row.input)};
    EXPECT_EQ(locale.identifier(), QString::fromLatin1(row.identifier));
    EXPECT_EQ(locale.lookupChain(), row.chain);
}

// A codeset after '.' and a modifier after '@' are dropped, hyphens become underscores, the script
// is title-cased and the region upper-cased, and a three-digit region such as 419 is kept. C,
// POSIX, an empty name and any name that breaks the shape (doubled or trailing separator, script
// after region, two-digit region, four-letter language, non-ASCII letter, path) give en_US.
INSTANTIATE_TEST_SUITE_P(
    Rows, LocaleName,
    ::testing::Values(
        NameCase{"withCodeset", "de_DE.UTF-8", "de_DE", {QStringLiteral("de_DE"), QStringLiteral("de")}},
        NameCase{"hyphenated", "pt-BR", "pt_BR", {QStringLiteral("pt_BR"), QStringLiteral("pt")}},
        NameCase{"withModifier", "sr_RS@latin", "sr_RS", {QStringLiteral("sr_RS"), QStringLiteral("sr")}},
        NameCase{"languageAlone", "ar", "ar", {QStringLiteral("ar")}},
        NameCase{"scriptAndRegionInLowerCase",
                 "zh_hant_tw",
                 "zh_Hant_TW",
                 {QStringLiteral("zh_Hant_TW"), QStringLiteral("zh_Hant"), QStringLiteral("zh")}},
        NameCase{"numericRegion", "es_419", "es_419", {QStringLiteral("es_419"), QStringLiteral("es")}},
        NameCase{"cLocale", "C", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"cLocaleWithCodeset", "C.UTF-8", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"posixLocale", "POSIX", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"empty", "", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"path", "../../etc", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"scriptAlone", "uz-cyrl", "uz_Cyrl", {QStringLiteral("uz_Cyrl"), QStringLiteral("uz")}},
        NameCase{"doubledSeparator", "de__DE", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"trailingSeparator", "de_DE_", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"scriptAfterRegion", "de_DE_Latn", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"twoDigitRegion", "de_12", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"nonAsciiLetter", "d\xe9_DE", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}},
        NameCase{"fourLetterLanguage", "deut_DE", "en_US", {QStringLiteral("en_US"), QStringLiteral("en")}}),
    Testing::RowName());

// The language decides the direction, so ar is right to left with or without a region, and a
// default Locale is left to right.
TEST(Locale, RightToLeftLanguages)
{
    EXPECT_EQ(Locale(QStringLiteral("ar")).layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(Locale(QStringLiteral("ar_EG")).layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(Locale(QStringLiteral("he_IL")).layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(Locale(QStringLiteral("de_DE")).layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(Locale().layoutDirection(), Qt::LeftToRight);
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. A null LC_ALL is passed over, and with all
// three unset the result is en_US.
TEST(Locale, CurrentLocaleTakesTheFirstVariableSet)
{
    {
        const Testing::ScopedEnvironment environment{{"LC_ALL", QStringLiteral("fr_FR.UTF-8")},
                                                     {"LC_MESSAGES", QStringLiteral("de_DE.UTF-8")},
                                                     {"LANG", QStringLiteral("es_ES.UTF-8")}};
        EXPECT_EQ(Platform::currentLocale().identifier(), QStringLiteral("fr_FR"));
    }
    {
        const Testing::ScopedEnvironment environment{{"LC_ALL", QString()},
                                                     {"LC_MESSAGES", QStringLiteral("de_DE.UTF-8")},
                                                     {"LANG", QStringLiteral("es_ES.UTF-8")}};
        EXPECT_EQ(Platform::currentLocale().identifier(), QStringLiteral("de_DE"));
    }
    {
        const Testing::ScopedEnvironment environment{
            {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
        EXPECT_EQ(Platform::currentLocale().identifier(), QStringLiteral("en_US"));
    }
}

TEST(Locale, LanguageListComesFirstWhereAStringTableServesIt)
{
    struct Case
    {
        const char* name;
        const char* languageList;
        const char* localeName;
        const char* expected;
    };
    // A locale counts as served when the last entry of its lookup chain, the bare language, is ar,
    // fr or en, so fr_CA is served through fr.
    const auto servedLanguages = [](const Platform::Locale& locale) {
        return QStringList{QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")}.contains(
            locale.lookupChain().constLast());
    };
    // The first LANGUAGE entry whose language is served wins over the locale, empty entries are
    // skipped, and if none is served the locale itself is used. The list is ignored for C, POSIX
    // and an empty locale, but honoured for C.UTF-8 and C.utf8, which give en_US when nothing is
    // served.
    for (const Case& row :
         {Case{"first entry", "ar:fr", "de_DE.UTF-8", "ar"},
          Case{"first entry served", "xx:fr_CA", "de_DE.UTF-8", "fr_CA"},
          Case{"none served", "xx:yy", "de_DE.UTF-8", "de_DE"}, Case{"empty entries", "::fr:", "de_DE", "fr"},
          Case{"empty list", "", "de_DE", "de_DE"}, Case{"C locale ignores the list", "ar", "C", "en_US"},
          Case{"POSIX too", "ar", "POSIX", "en_US"}, Case{"no locale ignores it", "ar", "", "en_US"},
          Case{"C.UTF-8 honours it", "ar", "C.UTF-8", "ar"}, Case{"C.utf8 too", "xx:fr", "C.utf8", "fr"},
          Case{"C.UTF-8 with none served", "xx", "C.UTF-8", "en_US"}}) {
        // Labels any failure inside the loop with the row's name.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Platform::preferredLocale(QString::fromUtf8(row.languageList),
                                            QString::fromUtf8(row.localeName), servedLanguages)
                      .identifier(),
                  QString::fromUtf8(row.expected));
    }
    // The installed tables decide which entries are served.
    const Testing::ScopedEnvironment environment{{"LANGUAGE", QStringLiteral("xx:pt_BR:ar")},
                                                 {"LC_ALL", QStringLiteral("de_DE.UTF-8")}};
    // xx has no table and pt_BR has one, so pt_BR wins over LC_ALL's de_DE, and the localised
    // string confirms the Portuguese table is read.
    EXPECT_EQ(Platform::currentLocale().identifier(), QStringLiteral("pt_BR"));
    EXPECT_EQ(Platform::localizedString(QStringLiteral("Get started")), QStringLiteral("Começar"));
}

// Setting LANG alone changes translated strings, the plural form inside a format, and the byte
// count formatter's decimal separator; after the blocks close the English key is returned again.
TEST(Locale, LangSwitchesTheShownTexts)
{
    const QString key = QStringLiteral("%lld-day streak. %lld cards due.");
    EXPECT_EQ(Platform::localizedFormat(key, {1, 1}), QStringLiteral("1-day streak. 1 card due."));
    {
        const Testing::ScopedEnvironment environment{{"LANG", QStringLiteral("de_DE.UTF-8")}};
        EXPECT_EQ(Platform::localizedString(QStringLiteral("Add")), QStringLiteral("Hinzufügen"));
        EXPECT_EQ(Platform::localizedFormat(key, {1, 1}), QStringLiteral("1 Tag in Folge. 1 Karte fällig."));
        EXPECT_EQ(Platform::ByteCountFormatter::stringFromByteCount(1'234'567), QStringLiteral("1,2 MB"));
    }
    {
        const Testing::ScopedEnvironment environment{{"LANG", QStringLiteral("ar_EG.UTF-8")}};
        // Arabic output uses Arabic-Indic digits for the filled count.
        EXPECT_EQ(Platform::localizedFormat(QStringLiteral("%lld due"), {2}), QStringLiteral("٢ للمراجعة"));
    }
    EXPECT_EQ(Platform::localizedString(QStringLiteral("Add")), QStringLiteral("Add"));
}

} // namespace
