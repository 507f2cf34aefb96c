// The yardstick for brenvo-share's start-up: the least a Qt Widgets program does to put a
// window on screen. It shows an empty dialog and exits as soon as the dialog has been drawn on
// an exposed window, as bench-share-panel-ready does.

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace {

class ExitWhenShown : public QObject
{
public:
    explicit ExitWhenShown(QDialog& dialog) : m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_dialog.windowHandle()->isExposed()) {
                        m_dialog.repaint();
                        QCoreApplication::exit(0);
                    }
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& m_dialog;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(400, 200);
    dialog.winId(); // makes the window, so its first Expose is not missed
    ExitWhenShown exitWhenShown(dialog);
    dialog.windowHandle()->installEventFilter(&exitWhenShown);
    dialog.show();
    return QApplication::exec();
}
