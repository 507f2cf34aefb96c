#pragma once

#include <QDateTime>
#include <compare>

namespace Platform {

// A point in time as the platform keeps it: seconds since 2001-01-01T00:00:00Z as a double, so
// a value read from JSON or the defaults keeps every bit it had.
struct Date
{
    double secondsSinceReferenceDate = 0;

    static constexpr double referenceDateUnixSeconds = 978307200.0;

    static Date now() { return fromDateTime(QDateTime::currentDateTimeUtc()); }

    static Date fromDateTime(const QDateTime& dateTime)
    {
        return Date{static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0 - referenceDateUnixSeconds};
    }

    static Date fromUnixSeconds(double seconds) { return Date{seconds - referenceDateUnixSeconds}; }

    double unixSeconds() const { return secondsSinceReferenceDate + referenceDateUnixSeconds; }

    // Millisecond precision, which is what QDateTime holds.
    QDateTime toDateTime() const
    {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds() * 1000.0), Qt::UTC);
    }

    Date addingSeconds(double seconds) const { return Date{secondsSinceReferenceDate + seconds}; }

    // Seconds from other to this date (positive when this date is later).
    double secondsSince(Date other) const
    {
        return secondsSinceReferenceDate - other.secondsSinceReferenceDate;
    }

    friend auto operator<=>(const Date&, const Date&) = default;
};

} // namespace Platform
