// The yardstick for the share panel's start-up: a bare Qt dialog with what the panel shows at
// least (a text editor holding a link, a label, Cancel and Add), which exits as soon as it has
// been drawn on an exposed window, as bench-share-panel-ready does.

#include "bench/programs/ExitWhenDrawn.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    const ExitWhenDrawn exitWhenDrawn(dialog);
    dialog.show();
    return QApplication::exec();
}
