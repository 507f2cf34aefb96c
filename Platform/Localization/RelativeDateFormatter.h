#pragma once

#include "Platform/Base/Date.h"
#include "Platform/Localization/Locale.h"

#include <QString>
#include <QTimeZone>

namespace Platform {

// The locale's phrase for how far a date lies from now, in the named presentation with wide units:
// "now", "30 seconds ago", "in 2 hours", "yesterday", "in 3 days", "last week", "next year"
// ("vorgestern", "übermorgen" in German). The unit is the largest whole one: hours, minutes and
// seconds round to the nearest (59 min 30 s is "1 hour ago"); days, weeks, months and years count
// calendar boundaries in the time zone, weeks starting on the locale's first weekday (from
// Thursday 12:00, 36 hours back is "yesterday" but 36 hours on is "in 2 days").
class RelativeDateFormatter
{
public:
    explicit RelativeDateFormatter(Locale locale = currentLocale(),
                                   const QTimeZone& timeZone = QTimeZone::systemTimeZone())
        : m_locale(std::move(locale)), m_timeZone(timeZone)
    {}

    // Pure: depends only on its arguments and the formatter's locale and time zone.
    QString string(Date date, Date now) const;

private:
    Locale m_locale;
    QTimeZone m_timeZone;
};

} // namespace Platform
