#include "Platform/Localization/RelativeDateFormatter.h"

#include "Platform/Localization/IcuString.h"

#include <array>
#include <cmath>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/reldatefmt.h>

namespace Platform {

namespace {

struct Unit
{
    UCalendarDateFields field;
    URelativeDateTimeUnit relativeUnit;
};

// Largest first, as the differences are taken.
constexpr std::array<Unit, 7> units{{
    {UCAL_YEAR, UDAT_REL_UNIT_YEAR},
    {UCAL_MONTH, UDAT_REL_UNIT_MONTH},
    {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK},
    {UCAL_DATE, UDAT_REL_UNIT_DAY},
    {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},
    {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
    {UCAL_SECOND, UDAT_REL_UNIT_SECOND},
}};
constexpr size_t day = 3;
constexpr size_t week = 2;
constexpr size_t month = 1;
constexpr size_t year = 0;
constexpr size_t second = 6;

struct Component
{
    size_t unit = second;
    int value = 0;
};

// The first non-zero of the calendar differences from `from` to `to`, largest unit first; each
// difference is taken from where the larger ones left off. All zero: (second, 0).
Component largestComponent(icu::Calendar& calendar, UDate from, UDate to, UErrorCode& status)
{
    calendar.setTime(from, status);
    for (size_t unit = 0; unit < units.size(); ++unit) {
        const int value = calendar.fieldDifference(to, units[unit].field, status);
        if (value != 0) {
            return {unit, value};
        }
    }
    return {};
}

// The difference in the unit after `largest`, from where `largest` left off.
int nextSmallerDifference(icu::Calendar& calendar, UDate from, UDate to, size_t largest, UErrorCode& status)
{
    calendar.setTime(from, status);
    for (size_t unit = 0; unit <= largest; ++unit) {
        calendar.fieldDifference(to, units[unit].field, status);
    }
    return calendar.fieldDifference(to, units[largest + 1].field, status);
}

// The start of the day, week, month or year holding `moment`, or its last second.
UDate alignedToUnit(icu::Calendar& calendar, UDate moment, size_t unit, bool lastSecond, UErrorCode& status)
{
    calendar.setTime(moment, status);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    if (unit == week) {
        const int weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
        calendar.add(UCAL_DATE, -((weekday - calendar.getFirstDayOfWeek(status) + 7) % 7), status);
    } else if (unit == month) {
        calendar.set(UCAL_DATE, 1);
    } else if (unit == year) {
        calendar.set(UCAL_DAY_OF_YEAR, 1);
    }
    if (lastSecond) {
        if (unit == week) {
            calendar.add(UCAL_DATE, 7, status);
        } else {
            calendar.add(units[unit].field, 1, status);
        }
        calendar.add(UCAL_SECOND, -1, status);
    }
    return calendar.getTime(status);
}

Component chooseComponent(icu::Calendar& calendar, UDate now, UDate date, UErrorCode& status)
{
    Component component = largestComponent(calendar, now, date, status);
    if (component.value == 0) {
        return component;
    }
    if (component.unit > day) {
        // Hours and minutes round to the nearest by the next smaller unit; the rounded value may
        // make a larger unit (60 minutes, 24 hours).
        if (component.unit < second &&
            2 * std::abs(nextSmallerDifference(calendar, now, date, component.unit, status)) >= 60) {
            component.value += component.value > 0 ? 1 : -1;
            calendar.setTime(now, status);
            calendar.add(units[component.unit].field, component.value, status);
            component = largestComponent(calendar, now, calendar.getTime(status), status);
        }
        if (component.unit > day) {
            return component;
        }
    }
    // Days and larger count the boundaries crossed: measure from the start of now's unit for a
    // future date, from its last second for a past one.
    const bool past = date < now;
    const UDate aligned = alignedToUnit(calendar, now, component.unit, past, status);
    const Component calendarComponent = largestComponent(calendar, aligned, date, status);
    return calendarComponent.value == 0 ? component : calendarComponent;
}

} // namespace

QString RelativeDateFormatter::string(Date date, Date now) const
{
    // Whole seconds: the distance rounds half away from zero.
    const double nowSeconds = std::floor(now.unixSeconds());
    const double distance = std::round(date.secondsSince(now));
    const UDate nowMilliseconds = nowSeconds * 1000.0;
    const UDate dateMilliseconds = (nowSeconds + distance) * 1000.0;

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = m_locale.icuLocale();
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone(toUnicodeString(QString::fromLatin1(m_timeZone.id()))), locale,
        status));
    if (U_FAILURE(status)) {
        return {};
    }
    const Component component = chooseComponent(*calendar, nowMilliseconds, dateMilliseconds, status);
    const icu::RelativeDateTimeFormatter formatter(locale, nullptr, UDAT_STYLE_LONG,
                                                   UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    formatter.format(component.value, units[component.unit].relativeUnit, text, status);
    return U_FAILURE(status) ? QString() : toQString(text);
}

} // namespace Platform
