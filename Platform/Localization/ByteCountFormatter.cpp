/*
 * Turns a signed byte count into text. Zero and counts below 1,000 come straight from the string
 * tables. Larger counts take the largest decimal unit the count reaches, are rounded half to even
 * to that unit's fraction digits, and are written by ICU from an exact decimal string, so no
 * binary floating point is involved. unitText then places the finished number into the unit's
 * table entry.
 */
#include "Platform/Localization/ByteCountFormatter.h"

#include "Platform/Localization/IcuString.h"
#include "Platform/Localization/Localization.h"

#include <array>
#include <unicode/numberformatter.h>

namespace Platform {

namespace {

// Fraction digits of unit k, which stands for 1000^k bytes.
constexpr std::array<int, 6> fractionDigitsOfUnit{0, 0, 1, 2, 2, 2};
// This is 5, the PB unit; a count of any size beyond that stays in PB.
constexpr size_t largestUnit = fractionDigitsOfUnit.size() - 1;

// string() returns before unit 0 can reach here, so the default case serves only unit 5.
QString unitText(size_t unit, const QString& number, const Locale& locale)
{
    switch (unit) {
    case 1:
        return localizedFormat(QStringLiteral("%@ KB"), {number}, locale);
    case 2:
        return localizedFormat(QStringLiteral("%@ MB"), {number}, locale);
    case 3:
        return localizedFormat(QStringLiteral("%@ GB"), {number}, locale);
    case 4:
        return localizedFormat(QStringLiteral("%@ TB"), {number}, locale);
    default:
        return localizedFormat(QStringLiteral("%@ PB"), {number}, locale);
    }
}

// Callers here pass exponents of at most 15, so the product stays far inside quint64.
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
    // Comparing the remainder with its complement avoids computing twice the remainder. Example
    // for MB with one digit: 1,250,000 / 100,000 gives 12 rem 50,000, an even tie, so "1.2". With
    // 1,350,000 it gives 13, an odd tie, so 14 and "1.4".
    if (remainder > denominator - remainder || (remainder == denominator - remainder && quotient % 2 == 1)) {
        ++quotient;
    }
    return quotient;
}

// scaled * 10^-fractionDigits, exactly, in the locale's form with grouping.
QString decimalText(bool negative, quint64 scaled, int fractionDigits, const Locale& locale)
{
    // Padding to fractionDigits + 1 keeps a digit before the point: scaled 5 with two digits
    // becomes "005", then "0.05".
    QString digits = QString::number(scaled).rightJustified(fractionDigits + 1, QLatin1Char('0'));
    if (fractionDigits > 0) {
        digits.insert(digits.size() - fractionDigits, QLatin1Char('.'));
    }
    if (negative) {
        digits.prepend(QLatin1Char('-'));
    }
    const QByteArray decimal = digits.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    // The input already has exactly fractionDigits digits, so this rounds nothing; maxFraction
    // only drops trailing zeros ("1.0" becomes "1").
    const icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(locale.icuLocale())
            .precision(icu::number::Precision::maxFraction(fractionDigits))
            .roundingMode(UNUM_ROUND_HALFEVEN)
            .formatDecimal(icu::StringPiece(decimal.constData(), static_cast<int32_t>(decimal.size())),
                           status)
            .toString(status);
    // If ICU fails, the plain ASCII decimal is shown instead of the locale's form.
    return U_FAILURE(status) ? QString::fromLatin1(decimal) : toQString(text);
}

} // namespace

QString ByteCountFormatter::string(qint64 byteCount) const
{
    if (byteCount == 0) {
        return localizedString(QStringLiteral("Zero KB"), m_locale);
    }
    const bool negative = byteCount < 0;
    // Negating in unsigned arithmetic also covers the most negative qint64, whose magnitude has no
    // qint64 value.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(byteCount) : static_cast<quint64>(byteCount);
    if (magnitude < 1000) {
        // The signed count is passed, so a negative count keeps its sign in the text.
        return localizedFormat(QStringLiteral("%lld bytes"), {byteCount}, m_locale);
    }
    size_t unit = 1;
    // Example: 999,999 stops at unit 1 because it is below 1000^2.
    while (unit < largestUnit && magnitude >= powerOfTen(3 * static_cast<int>(unit + 1))) {
        ++unit;
    }
    // Tracing 999,999: unit 1 rounds to 1000, which fails the test, so the loop moves to unit 2.
    // There the count rounds to scaled 10, written "1.0", which prints as "1 MB".
    for (;; ++unit) {
        const int fractionDigits = fractionDigitsOfUnit[unit];
        const quint64 scaled =
            divideRoundingHalfEven(magnitude, powerOfTen(3 * static_cast<int>(unit) - fractionDigits));
        // Rounding may reach 1,000 of this unit: that is 1 of the next one.
        if (scaled < 1000 * powerOfTen(fractionDigits) || unit == largestUnit) {
            return unitText(unit, decimalText(negative, scaled, fractionDigits, m_locale), m_locale);
        }
    }
}

} // namespace Platform
