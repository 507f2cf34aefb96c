/*
 * Checks localizedString and localizedFormat against the installed English and German tables, with
 * the locale passed in rather than read from the environment.
 */
#include "Platform/Localization/Localization.h"

#include "Platform/Localization/Localizer.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Platform::Locale;
using Platform::localizedFormat;
using Platform::localizedString;

TEST(Localization, EnglishTableSuppliesPluralForms)
{
    const Locale english(QStringLiteral("en_US"));
    // The English table picks "card" for a count of 1 and "cards" for 12, while the streak phrase
    // keeps one form.
    EXPECT_EQ(localizedFormat(QStringLiteral("%lld-day streak. %lld cards due."), {1, 1}, english),
              QStringLiteral("1-day streak. 1 card due."));
    EXPECT_EQ(localizedFormat(QStringLiteral("%lld-day streak. %lld cards due."), {6, 12}, english),
              QStringLiteral("6-day streak. 12 cards due."));
}

TEST(Localization, GermanTable)
{
    const Locale german(QStringLiteral("de_DE"));
    EXPECT_EQ(localizedString(QStringLiteral("Cancel"), german), QStringLiteral("Abbrechen"));
    EXPECT_EQ(localizedFormat(QStringLiteral("%lld-day streak. %lld cards due."), {1, 12}, german),
              QStringLiteral("1 Tag in Folge. 12 Karten fällig."));
}

// A key found in no table serves as its own format, here filling a string and then an integer in
// order.
TEST(Localization, MissingEntryFillsTheKey)
{
    EXPECT_EQ(localizedFormat(QStringLiteral("%@ and %lld more"), {QStringLiteral("A"), 3}, Locale()),
              QStringLiteral("A and 3 more"));
}

} // namespace
