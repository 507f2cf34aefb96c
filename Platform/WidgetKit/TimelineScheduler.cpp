#include "Platform/WidgetKit/TimelineScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

TimelineScheduler::TimelineScheduler(Clock clock, QObject* parent)
    : QObject(parent), m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimelineScheduler::due);
}

Date TimelineScheduler::reloadDate(Date requested, Date lastRequest)
{
    return std::max(requested, lastRequest.addingSeconds(minimumReloadInterval));
}

void TimelineScheduler::wakeAt(std::optional<Date> date)
{
    if (!date) {
        m_timer.stop();
        return;
    }
    // A timer waits at most an int of milliseconds (about 24 days): a longer wait wakes early,
    // finds nothing due and is scheduled again. Rounding up means it never fires before the date,
    // so what is shown then is already what the date brings.
    const double milliseconds = std::ceil(std::max(0.0, date->secondsSince(m_clock())) * 1000.0);
    m_timer.start(static_cast<int>(std::min(milliseconds, double(std::numeric_limits<int>::max()))));
}

} // namespace Platform
