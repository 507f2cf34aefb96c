// The yardstick for the commands of brenvo-widgets that only report (list, timeline, snapshot,
// status): a bare Qt Core program, which starts and ends.
#include <QCoreApplication>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return 0;
}
