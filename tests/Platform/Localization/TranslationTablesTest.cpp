/*
 * Checks the shipped translation tables as data. It checks that each locale's file exists and
 * names its own locale, and that every literal key the sources pass to the localizing calls is
 * present in every table. Every table must also hold exactly the English key set. Each translation
 * must parse as an ICU MessageFormat, and each of its plurals must select on a number placeholder
 * and cover every category of the locale's PluralRules. Formatting with large counts must keep
 * each figure exactly once, and any size in a "50 MB" sentence must be joined to its unit by a
 * no-break space.
 */
#include "Platform/Localization/IcuString.h"
#include "Platform/Localization/Localizer.h"
#include "Platform/Localization/PlaceholderFormat.h"
#include "Platform/Localization/StringTable.h"
#include "tests/Support/QtPrinters.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/plurrule.h>

namespace {

using Platform::Locale;
using Platform::StringTable;

// Each code is both the base name of the table file and the name given to Locale.
const QStringList shippedLocales{QStringLiteral("en"), QStringLiteral("de"),    QStringLiteral("fr"),
                                 QStringLiteral("es"), QStringLiteral("pt_BR"), QStringLiteral("ar")};

QString shippedTablePath(const QString& locale)
{
    return Platform::translationsDirectory() + QLatin1Char('/') + locale + QStringLiteral(".json");
}

StringTable shippedTable(const QString& locale)
{
    return StringTable::load(shippedTablePath(locale));
}

// The "locale" a shipped table's file names for its translator.
QString declaredLocale(const QString& locale)
{
    QFile file(shippedTablePath(locale));
    // A file that cannot be read gives an empty string, which then fails the header comparison.
    return file.open(QIODevice::ReadOnly)
               ? QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("locale")).toString()
               : QString();
}

// Keys of every localizedString / localizedFormat call, or call of a local localized() wrapper, with a
// literal key in the programs' sources.
QSet<QString> keysUsedInSources()
{
    // Matches localized, localizedString or localizedFormat, then an optional QStringLiteral(,
    // QLatin1String(, u or u8 prefix, and captures the body of a string literal, escaped
    // characters included; keys built at runtime are not found.
    static const QRegularExpression call(QStringLiteral(
        R"re(localized(?:String|Format)?\(\s*(?:QStringLiteral\(\s*|QLatin1String\(\s*|u8?)?"((?:[^"\\]|\\.)*)")re"));
    QSet<QString> keys;
    for (const char* folder : {"BrenvoShare", "BrenvoWidgets", "Platform"}) {
        QDirIterator files(QStringLiteral(BRENVO_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // Files that cannot be opened are skipped without failing.
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : call.globalMatch(source)) {
                QString key = match.captured(1);
                key.replace(QStringLiteral("\\\""), QStringLiteral("\""))
                    .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                keys.insert(key);
            }
        }
    }
    return keys;
}

// The kinds of the key's placeholders by position: true for a number ("%lld"), false for a text.
QList<bool> argumentKinds(const QString& key)
{
    // Kinds are listed in the order the placeholders appear, and any N$ position is ignored: "%lld
    // of %@" gives {true, false}.
    static const QRegularExpression placeholder(QStringLiteral(R"(%(?:(\d+)\$)?(lld|ld|d|@))"));
    QList<bool> kinds;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(key)) {
        kinds.append(match.captured(2) != QLatin1String("@"));
    }
    return kinds;
}

struct PluralSelect
{
    // Stays at the argument number, or becomes -1 when the plural selects by a name rather than a
    // number.
    int argument = 0;
    QSet<QString> categories;
};

QList<PluralSelect> pluralSelects(const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    // A parse failure stops the loop with an empty list; the MessageFormat check reports the parse
    // error on its own.
    icu::MessagePattern parsed(Platform::toUnicodeString(pattern), nullptr, status);
    QList<PluralSelect> selects;
    for (int i = 0; U_SUCCESS(status) && i < parsed.countParts(); ++i) {
        const icu::MessagePattern::Part& start = parsed.getPart(i);
        if (start.getType() != UMSGPAT_PART_TYPE_ARG_START || start.getArgType() != UMSGPAT_ARG_TYPE_PLURAL) {
            continue;
        }
        PluralSelect select;
        // The part after ARG_START names the argument, so selectors are searched from i + 2.
        const icu::MessagePattern::Part& argument = parsed.getPart(i + 1);
        select.argument = argument.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER ? argument.getValue() : -1;
        const int limit = parsed.getLimitPartIndex(i);
        for (int j = i + 2; j < limit; ++j) {
            const icu::MessagePattern::Part& part = parsed.getPart(j);
            // Explicit selectors such as =1 are collected as well; they do no harm, because the
            // test only asks that all categories be present.
            if (part.getType() == UMSGPAT_PART_TYPE_ARG_SELECTOR) {
                select.categories.insert(Platform::toQString(parsed.getSubstring(part)));
            } else if (part.getType() == UMSGPAT_PART_TYPE_MSG_START) {
                // Jumping to the nested message's limit, with ++j stepping past it, keeps inner
                // selectors out of this plural; the outer loop over i still visits the nested
                // plural and reports it as its own select.
                j = parsed.getLimitPartIndex(j); // nested messages hold their own selects
            }
        }
        selects.append(select);
    }
    return selects;
}

QSet<QString> pluralCategories(const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // forLocale and getKeywords hand over ownership, so unique_ptr frees both.
    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale.icuLocale(), status));
    const std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
    QSet<QString> categories;
    // snext returns null once the keywords run out.
    while (const icu::UnicodeString* keyword = keywords->snext(status)) {
        categories.insert(Platform::toQString(*keyword));
    }
    return categories;
}

TEST(TranslationTables, EveryLocaleIsShippedBesideThePrograms)
{
    for (const QString& locale : shippedLocales) {
        const StringTable table = shippedTable(locale);
        EXPECT_FALSE(table.isEmpty()) << locale.toStdString();
        EXPECT_EQ(declaredLocale(locale), locale) << "the translator's header names the file's locale";
    }
}

TEST(TranslationTables, EveryKeyTheCodeUsesIsInEveryTable)
{
    const QSet<QString> used = keysUsedInSources();
    // A key known to be used proves the regular expression matched something, so a broken scan
    // cannot pass the test with an empty set.
    ASSERT_TRUE(used.contains(QStringLiteral("Zero KB"))) << "the source scan found no keys";
    for (const QString& locale : shippedLocales) {
        const StringTable table = shippedTable(locale);
        for (const QString& key : used) {
            EXPECT_NE(table.find(key), nullptr)
                << locale.toStdString() << " lacks \"" << key.toStdString() << '"';
        }
    }
}

TEST(TranslationTables, EveryTableTranslatesExactlyTheEnglishKeys)
{
    const QStringList english = shippedTable(QStringLiteral("en")).keys();
    for (const QString& locale : shippedLocales) {
        QStringList keys = shippedTable(locale).keys();
        // Both lists are sorted, so the order of entries in a file does not matter.
        keys.sort();
        QStringList expected = english;
        expected.sort();
        EXPECT_EQ(keys, expected) << locale.toStdString();
    }
}

TEST(TranslationTables, TranslationsParseAndGiveEveryPluralCategory)
{
    for (const QString& locale : shippedLocales) {
        const StringTable table = shippedTable(locale);
        const QSet<QString> categories = pluralCategories(Locale(locale));
        for (const QString& key : table.keys()) {
            const QString translation = table.find(key)->translation;
            const std::string where = locale.toStdString() + " \"" + key.toStdString() + '"';
            UErrorCode status = U_ZERO_ERROR;
            UParseError error;
            // The MessageFormat is built only for its parse status and then thrown away.
            icu::MessageFormat(Platform::toUnicodeString(translation), Locale(locale).icuLocale(), error,
                               status);
            EXPECT_TRUE(U_SUCCESS(status)) << where << ": " << u_errorName(status);

            const QList<bool> kinds = argumentKinds(key);
            QSet<int> selected;
            for (const PluralSelect& select : pluralSelects(translation)) {
                // The selected argument must exist among the key's placeholders, counted from 1,
                // and must be a number placeholder.
                EXPECT_TRUE(select.argument >= 1 && select.argument <= kinds.size() &&
                            kinds[select.argument - 1])
                    << where << ": a plural must select by a number of the key, counted from 1";
                // QSet::contains with a set requires every category of the locale, so extra
                // selectors are allowed but a missing "few" fails.
                EXPECT_TRUE(select.categories.contains(categories)) << where << ": missing plural categories";
                selected.insert(select.argument);
            }
            // Arabic changes every counted word with the count.
            if (locale == QLatin1String("ar")) {
                // In Arabic, each number placeholder of the key must be selected by at least one
                // plural.
                for (int argument = 1; argument <= kinds.size(); ++argument) {
                    EXPECT_TRUE(!kinds[argument - 1] || selected.contains(argument)) << where;
                }
            }
        }
    }
}

TEST(TranslationTables, NoTranslationLosesAFigure)
{
    for (const QString& locale : shippedLocales) {
        const Locale tableLocale(locale);
        const Platform::Localizer localizer(tableLocale, Platform::translationsDirectory());
        const StringTable table = shippedTable(locale);
        for (const QString& key : table.keys()) {
            // Large counts, which no language writes without their figures; one per argument.
            const auto count = [](qsizetype index) { return qint64{1234567} + 1111111 * index; };
            QList<Platform::FormatArgument> arguments;
            const QList<bool> kinds = argumentKinds(key);
            for (qsizetype index = 0; index < kinds.size(); ++index) {
                arguments.append(kinds[index]
                                     ? Platform::FormatArgument(count(index))
                                     : Platform::FormatArgument(QStringLiteral("<%1>").arg(index + 1)));
            }
            const QString text = localizer.string(key, arguments);
            const std::string where =
                locale.toStdString() + " \"" + key.toStdString() + "\": " + text.toStdString();
            // A leftover % or { means a placeholder or a pattern was not substituted.
            EXPECT_FALSE(text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('{'))) << where;
            for (qsizetype index = 0; index < kinds.size(); ++index) {
                // Figures are formatted by localizedInteger for the table's locale, so grouping
                // and digits match what the Localizer wrote.
                const QString figure = kinds[index] ? Platform::localizedInteger(count(index), tableLocale)
                                                    : QStringLiteral("<%1>").arg(index + 1);
                EXPECT_EQ(text.count(figure), 1) << where;
            }
        }
    }
}

// A size in a sentence that wraps stays on one line: its number and unit are joined by a
// no-break space in every language.
TEST(TranslationTables, TheSizeLimitNeverBreaksFromItsUnit)
{
    // A digit must not be followed by a breakable space, and at least one digit must be followed
    // by U+00A0.
    static const QRegularExpression breakingSpaceAfterDigit(QStringLiteral("\\d "),
                                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression joinedDigit(QStringLiteral("\\d\u00A0"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& locale : shippedLocales) {
        const StringTable table = shippedTable(locale);
        for (const QString& key : table.keys()) {
            // Only keys whose English text holds "50 MB" are checked.
            if (!key.contains(QStringLiteral("50 MB"))) {
                continue;
            }
            const QString translation = table.find(key)->translation;
            EXPECT_FALSE(translation.contains(breakingSpaceAfterDigit))
                << locale.toStdString() << ": " << translation.toStdString();
            EXPECT_TRUE(translation.contains(joinedDigit))
                << locale.toStdString() << ": " << translation.toStdString();
        }
    }
}

} // namespace
