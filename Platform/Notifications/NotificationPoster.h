#pragma once

#include <QString>

namespace Platform {

// Posts system-wide notifications that other programs may observe. Tests substitute a fake that
// records the names.
class NotificationPoster
{
public:
    virtual ~NotificationPoster() = default;

    // Posts the notification called name, with no sender and no user info. Never fails the
    // caller: a notification that cannot be delivered is dropped.
    virtual void post(const QString& name) = 0;
};

} // namespace Platform
