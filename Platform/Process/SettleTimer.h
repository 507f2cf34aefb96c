#pragma once

#include <QObject>
#include <memory>

namespace Platform {

// Waits for a series of events to settle: each restart() begins the wait anew, and settled() is
// emitted once a wait ends without another restart. The seam lets tests end a wait when they
// choose rather than after real time. Lives on the thread that made it.
class SettleTimer : public QObject
{
    Q_OBJECT

public:
    // A wait of `milliseconds` measured by a Qt timer.
    static std::unique_ptr<SettleTimer> create(int milliseconds);

    using QObject::QObject;

    virtual void restart() = 0;

Q_SIGNALS:
    void settled();
};

} // namespace Platform
