// The yardstick for brenvo-share's start-up: the least a Qt Widgets program does to put a
// window on screen. It shows an empty dialog and exits as soon as the dialog has been drawn on
// an exposed window, as bench-share-panel-ready does.

#include "bench/programs/ExitWhenDrawn.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(400, 200);
    dialog.winId(); // makes the window, so its first Expose is not missed
    const ExitWhenDrawn exitWhenDrawn(dialog);
    dialog.show();
    return QApplication::exec();
}
