// Posts one distributed notification on the session bus and exits at once, as the share
// extension does after an Add: test-post-notification NAME
#include "Platform/Notifications/DistributedNotificationCenter.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    Platform::DistributedNotificationCenter().post(QString::fromLocal8Bit(argv[1]));
    return 0;
}
