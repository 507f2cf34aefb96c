/*
 * Backs SettleTimer with a single-shot QTimer whose timeout emits settled(), so each restart()
 * measures the full interval again.
 */
#include "Platform/Process/SettleTimer.h"

#include <QTimer>

namespace Platform {

namespace {

class QtSettleTimer final : public SettleTimer
{
public:
    explicit QtSettleTimer(int milliseconds)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(milliseconds);
        connect(&m_timer, &QTimer::timeout, this, &SettleTimer::settled);
    }

    // start() on a running timer stops it first, so a restart within the interval postpones
    // settled().
    void restart() override { m_timer.start(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<SettleTimer> SettleTimer::create(int milliseconds)
{
    return std::make_unique<QtSettleTimer>(milliseconds);
}

} // namespace Platform
