/*
 * Fills printf-style placeholders in a translated format with text or with integers formatted for
 * the locale. fillPlaceholders scans the format once from left to right. "%%" becomes "%", and
 * each "%d", "%ld", "%lld" or "%@", optionally preceded by a positional "N$", is replaced by an
 * argument. localizedInteger formats number arguments with ICU.
 */
#include "Platform/Foundation/PlaceholderFormat.h"

#include "Platform/Foundation/IcuString.h"

#include <unicode/numberformatter.h>

namespace Platform {

namespace {

QString argumentText(const FormatArgument& argument, const Locale& locale)
{
    // Number arguments use the locale's digits with no grouping; text arguments go in as given.
    return argument.isNumber() ? localizedInteger(argument.number(), locale) : argument.text();
}

// The length of the conversion ("lld", "ld", "d" or "@") starting at position, or 0.
qsizetype conversionLength(const QString& format, qsizetype position)
{
    // "lld" is tried before "ld" and "d", so the longest conversion wins.
    for (const QLatin1String conversion :
         {QLatin1String("lld"), QLatin1String("ld"), QLatin1String("d"), QLatin1String("@")}) {
        if (QStringView(format).mid(position).startsWith(conversion)) {
            return conversion.size();
        }
    }
    return 0;
}

} // namespace

QString localizedInteger(qint64 number, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(locale.icuLocale())
                                        .grouping(UNUM_GROUPING_OFF)
                                        .formatInt(number, status)
                                        .toString(status);
    // When ICU fails, plain ASCII digits from QString::number are used, e.g. 12345 gives "12345".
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
        // A lone '%' at the very end is copied as it is.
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
        // "%2$@" names the second argument: index becomes 1 and cursor moves past the '$'. Digits
        // with no '$' after them leave the cursor on the digits, so no conversion matches and the
        // '%' is copied literally.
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
        // Only unnumbered placeholders advance the counter, so "%2$@ %@" fills the second argument
        // and then the first.
        if (index < 0 && digitsEnd == position + 1) {
            index = nextArgument++;
        }
        const qsizetype end = cursor + length;
        if (index >= 0 && index < arguments.size()) {
            result.append(argumentText(arguments.at(index), locale));
        } else {
            // A placeholder with no matching argument is kept verbatim: "%3$d" with two arguments
            // stays "%3$d", and so does "%0$d".
            result.append(QStringView(format).mid(position, end - position));
        }
        position = end;
    }
    return result;
}

} // namespace Platform
