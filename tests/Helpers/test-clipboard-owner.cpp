// Keeps a copy on the X clipboard (or with --selection the primary selection) that offers several
// types at once, as browsers and editors do, until it is ended or another copy replaces it:
// test-clipboard-owner [--selection] TYPE=FILE... Prints "ready" once it owns the selection.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QStringList arguments = QGuiApplication::arguments().mid(1);
    const bool selection = !arguments.isEmpty() && arguments.constFirst() == u"--selection";
    if (selection) {
        arguments.removeFirst();
    }
    auto* data = new QMimeData;
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf(u'=');
        QFile file(argument.mid(equals + 1));
        if (equals < 0 || !file.open(QIODevice::ReadOnly)) {
            return 2;
        }
        data->setData(argument.left(equals), file.readAll());
    }
    const QClipboard::Mode mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
    QGuiApplication::clipboard()->setMimeData(data, mode);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, [mode](QClipboard::Mode changed) {
        if (changed == mode && !QGuiApplication::clipboard()->ownsClipboard() &&
            !QGuiApplication::clipboard()->ownsSelection()) {
            QGuiApplication::quit();
        }
    });
    std::puts("ready");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
