// The yardstick for the share panel's start-up: a bare Qt dialog with what the panel shows at
// least (a text editor holding a link, a label, Cancel and Add), which exits as soon as it has
// been drawn on an exposed window, as bench-share-panel-ready does.

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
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
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QPlainTextEdit(QStringLiteral("https://example.com/biology/respiration")));
    layout->addWidget(new QLabel(QStringLiteral("Lecture notes.pdf")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    buttons->addWidget(new QPushButton(QStringLiteral("Add")));
    layout->addLayout(buttons);
    dialog.winId(); // makes the window, so its first Expose is not missed
    ExitWhenShown exitWhenShown(dialog);
    dialog.windowHandle()->installEventFilter(&exitWhenShown);
    dialog.show();
    return QApplication::exec();
}
