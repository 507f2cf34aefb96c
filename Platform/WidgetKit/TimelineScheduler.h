#pragma once

#include "Platform/Base/Date.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace Platform {

// When whatever shows a timeline next wakes up: at the date it is given, by a timer that never
// fires before it. A reload date is kept at least minimumReloadInterval after the request that
// set it, so a provider that asks to be asked again at once (as one does when the calendar
// fails) does not keep its host busy. Lives on the thread that made it.
class TimelineScheduler : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<Date()>;

    static constexpr double minimumReloadInterval = 1.0; // seconds

    explicit TimelineScheduler(Clock clock, QObject* parent = nullptr);

    // The date a provider asked to be asked again at, no sooner than the interval after the
    // request that returned it.
    static Date reloadDate(Date requested, Date lastRequest);

    // Wakes at `date` (at once when it has passed); none stops the timer.
    void wakeAt(std::optional<Date> date);

Q_SIGNALS:
    void due();

private:
    Clock m_clock;
    QTimer m_timer;
};

} // namespace Platform
