#include "BrenvoWidgets/Window/ShowProgram.h"

#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "BrenvoWidgets/Window/WidgetWindow.h"
#include "Platform/Defaults/DefaultsValueWatcher.h"
#include "Platform/Localization/Locale.h"
#include "Platform/Notifications/SessionBusGuard.h"
#include "Platform/Process/ProgramEntry.h"
#include "Platform/Process/UsageError.h"

#include <QApplication>
#include <QDesktopServices>
#include <cstdio>
#include <cstdlib>

namespace BrenvoWidgets {

namespace {

// Without a platform chosen and without an X or Wayland display, Qt would abort; say why instead.
bool hasDesktopSession()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt ends the process with a fatal message when the display it was given cannot be reached; its
// other start-up notes (which display it tried) would only restate this sentence.
void exitWhenDisplayUnreachable(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        std::fputs("brenvo-widgets show: The desktop session's display cannot be reached to show the "
                   "widgets in.\n",
                   stderr);
        std::_Exit(2);
    }
}

int showWindow(int argc, char** argv)
{
    if (!hasDesktopSession()) {
        std::fputs("brenvo-widgets show: There is no desktop session to show the widgets in "
                   "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 2;
    }
    Platform::keepSessionBusFromStarting();
    const QtMessageHandler previousHandler = qInstallMessageHandler(exitWhenDisplayUnreachable);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Names the window's desktop entry: the Wayland app id, by which the desktop finds its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("brenvo-widgets"));
    QGuiApplication::setLayoutDirection(Platform::currentLocale().layoutDirection());
    WidgetWindow window({}, [](const QUrl& link) { QDesktopServices::openUrl(link); });
    Platform::DefaultsValueWatcher watcher(appGroupIdentifier, snapshotDefaultsKey);
    QObject::connect(&watcher, &Platform::DefaultsValueWatcher::changed, &window, &WidgetWindow::reloadAll);
    window.show();
    return QApplication::exec();
}

} // namespace

int runShowProgram(int argc, char** argv)
{
    const Platform::ProgramEntry entry(
        QStringLiteral("brenvo-widgets-show"),
        QStringLiteral(
            "Usage: brenvo-widgets-show\n"
            "The window of 'brenvo-widgets show': Brenvo's garden and streak widgets, kept up to date.\n"));
    return entry.run(argc, argv, [&](const QStringList& arguments) {
        if (!arguments.isEmpty()) {
            throw Platform::UsageError(QStringLiteral("Unexpected argument \"%1\".").arg(arguments.first()));
        }
        return showWindow(argc, argv);
    });
}

} // namespace BrenvoWidgets
