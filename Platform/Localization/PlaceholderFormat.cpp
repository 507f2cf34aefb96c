#include "Platform/Localization/PlaceholderFormat.h"

#include "Platform/Localization/IcuString.h"

#include <array>
#include <memory>
#include <optional>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>

namespace Platform {

namespace {

QString argumentText(const FormatArgument& argument, const Locale& locale)
{
    return argument.isNumber() ? localizedInteger(argument.number(), locale) : argument.text();
}

// The length of the conversion ("lld", "ld", "d" or "@") starting at position, or 0.
qsizetype conversionLength(const QString& format, qsizetype position)
{
    for (const QLatin1String conversion :
         {QLatin1String("lld"), QLatin1String("ld"), QLatin1String("d"), QLatin1String("@")}) {
        if (QStringView(format).mid(position).startsWith(conversion)) {
            return conversion.size();
        }
    }
    return 0;
}

// A whole number of at least 0 written in the locale's decimal digits, which is all a number
// formatter writes for it without grouping. Finding the digits reads only the locale's numbering
// system; a number formatter loads the locale's whole number formatting, megabytes of ICU's code
// and data. None when the numbering system is not decimal digits.
std::optional<QString> inDecimalDigits(qint64 number, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberingSystem> system(
        icu::NumberingSystem::createInstance(locale.icuLocale(), status));
    if (U_FAILURE(status) || system->isAlgorithmic() || system->getRadix() != 10) {
        return std::nullopt;
    }
    const icu::UnicodeString description = system->getDescription();
    std::array<UChar32, 10> digits{};
    int32_t offset = 0;
    for (UChar32& digit : digits) {
        if (offset >= description.length()) {
            return std::nullopt;
        }
        digit = description.char32At(offset);
        offset = description.moveIndex32(offset, 1);
    }
    if (offset != description.length()) {
        return std::nullopt;
    }
    icu::UnicodeString text;
    for (const QChar decimal : QString::number(number)) {
        text.append(digits.at(decimal.digitValue()));
    }
    return toQString(text);
}

} // namespace

QString localizedInteger(qint64 number, const Locale& locale)
{
    if (number >= 0) {
        if (const std::optional<QString> digits = inDecimalDigits(number, locale)) {
            return *digits;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(locale.icuLocale())
                                        .grouping(UNUM_GROUPING_OFF)
                                        .formatInt(number, status)
                                        .toString(status);
    if (U_FAILURE(status)) {
        return QString::number(number);
    }
    return toQString(text);
}

QString fillPlaceholders(const QString& format, const QList<FormatArgument>& arguments, const Locale& locale)
{
    QString result;
    result.reserve(format.size());
    qsizetype nextArgument = 0;
    qsizetype position = 0;
    while (position < format.size()) {
        const QChar character = format.at(position);
        if (character != QLatin1Char('%') || position + 1 >= format.size()) {
            result.append(character);
            ++position;
            continue;
        }
        if (format.at(position + 1) == QLatin1Char('%')) {
            result.append(QLatin1Char('%'));
            position += 2;
            continue;
        }
        // Optional "N$" names the argument; otherwise the next one in order is used.
        qsizetype cursor = position + 1;
        qsizetype digitsEnd = cursor;
        while (digitsEnd < format.size() && format.at(digitsEnd).isDigit()) {
            ++digitsEnd;
        }
        qsizetype index = -1;
        if (digitsEnd > cursor && digitsEnd < format.size() && format.at(digitsEnd) == QLatin1Char('$')) {
            index = format.mid(cursor, digitsEnd - cursor).toLongLong() - 1;
            cursor = digitsEnd + 1;
        }
        const qsizetype length = conversionLength(format, cursor);
        if (length == 0) {
            result.append(character);
            ++position;
            continue;
        }
        if (index < 0 && digitsEnd == position + 1) {
            index = nextArgument++;
        }
        const qsizetype end = cursor + length;
        if (index >= 0 && index < arguments.size()) {
            result.append(argumentText(arguments.at(index), locale));
        } else {
            result.append(QStringView(format).mid(position, end - position));
        }
        position = end;
    }
    return result;
}

} // namespace Platform
