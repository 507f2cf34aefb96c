/*
 * Formats a byte count in decimal units, using integers only. It picks the largest unit from KB to
 * PB that the count reaches, rounds half-even to that unit's fraction digits, formats the exact
 * decimal with ICU for the locale, and fills that unit's Localizer template. For example,
 * 1,234,567 bytes is MB with one digit: step 100000, scaled 12, text 1.2.
 */
#include "Platform/Foundation/ByteCountFormatter.h"

#include "Platform/Foundation/IcuString.h"
#include "Platform/Foundation/Localizer.h"

#include <array>
#include <unicode/numberformatter.h>

namespace Platform {

namespace {

struct Unit
{
    QLatin1String key;
    int fractionDigits;
};

// Unit k stands for 1000^k bytes.
constexpr std::array<Unit, 6> units{{
    {QLatin1String("%lld bytes"), 0},
    {QLatin1String("%@ KB"), 0},
    {QLatin1String("%@ MB"), 1},
    {QLatin1String("%@ GB"), 2},
    {QLatin1String("%@ TB"), 2},
    {QLatin1String("%@ PB"), 2},
}};

constexpr quint64 powerOfTen(int exponent)
{
    quint64 value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// numerator / denominator rounded to the nearest whole number, ties to the even one.
quint64 divideRoundingHalfEven(quint64 numerator, quint64 denominator)
{
    quint64 quotient = numerator / denominator;
    const quint64 remainder = numerator % denominator;
    // Comparing remainder with denominator - remainder avoids doubling it. 2500/1000 is a tie and
    // stays 2, while 3500/1000 rounds to 4.
    if (remainder > denominator - remainder || (remainder == denominator - remainder && quotient % 2 == 1)) {
        ++quotient;
    }
    return quotient;
}

// scaled * 10^-fractionDigits, exactly, in the locale's form with grouping.
QString decimalText(bool negative, quint64 scaled, int fractionDigits, const Locale& locale)
{
    // The padding keeps a leading zero: scaled 5 with two digits becomes 005, then 0.05.
    QString digits = QString::number(scaled).rightJustified(fractionDigits + 1, QLatin1Char('0'));
    if (fractionDigits > 0) {
        digits.insert(digits.size() - fractionDigits, QLatin1Char('.'));
    }
    if (negative) {
        digits.prepend(QLatin1Char('-'));
    }
    const QByteArray decimal = digits.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(locale.icuLocale())
            .precision(icu::number::Precision::maxFraction(fractionDigits))
            .roundingMode(UNUM_ROUND_HALFEVEN)
            .formatDecimal(icu::StringPiece(decimal.constData(), static_cast<int32_t>(decimal.size())),
                           status)
            .toString(status);
    // If ICU fails, the plain decimal text is used.
    return U_FAILURE(status) ? QString::fromLatin1(decimal) : toQString(text);
}

} // namespace

QString ByteCountFormatter::string(qint64 byteCount) const
{
    const Localizer& localizer = *Localizer::shared(m_locale);
    if (byteCount == 0) {
        return localizer.string(QStringLiteral("Zero KB"));
    }
    const bool negative = byteCount < 0;
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(byteCount) : static_cast<quint64>(byteCount);
    if (magnitude < 1000) {
        // Below 1000, the signed count itself fills the %lld template.
        return localizer.string(units[0].key, {byteCount});
    }
    size_t unit = 1;
    while (unit + 1 < units.size() && magnitude >= powerOfTen(3 * static_cast<int>(unit + 1))) {
        ++unit;
    }
    for (;; ++unit) {
        const int fractionDigits = units[unit].fractionDigits;
        const quint64 step = powerOfTen(3 * static_cast<int>(unit) - fractionDigits);
        const quint64 scaled = divideRoundingHalfEven(magnitude, step);
        // Rounding may reach 1,000 of this unit: that is 1 of the next one.
        if (scaled < 1000 * powerOfTen(fractionDigits) || unit + 1 == units.size()) {
            return localizer.string(units[unit].key,
                                    {decimalText(negative, scaled, fractionDigits, m_locale)});
        }
    }
}

} // namespace Platform
