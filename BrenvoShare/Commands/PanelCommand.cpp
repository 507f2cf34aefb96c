/*
 * Runs the share panel. A ShareViewController's compose view is shown as a fixed-size dialog, and
 * Qt's event loop runs until the context reports that the request ended, with its status. An event
 * filter turns closing the window into Cancel, so the window goes only when the request ends. In
 * the benchmark mode, set by an environment variable, the loop ends with exitCompleted once the
 * loaded draft has been painted on an exposed window. After exec, any request that has not ended
 * is cancelled.
 */
#include "BrenvoShare/Commands/PanelCommand.h"

#include "BrenvoShare/Commands/ProgramExtensionContext.h"
#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Inbox/SystemShareInbox.h"
#include "BrenvoShare/Panel/PanelIcons.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "BrenvoShare/Panel/ShareViewController.h"
#include "Platform/Foundation/DistributedNotificationCenter.h"
#include "Platform/Foundation/Localization.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

namespace BrenvoShare {

namespace {

// Closing the panel's window is Cancel; the window stays until the request has ended.
class CloseIsCancel : public QObject
{
public:
    explicit CloseIsCancel(ShareViewController& controller) : m_controller(controller) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The close is refused. cancel ends the request, whose requestEnded signal then quits the
        // event loop.
        if (event->type() == QEvent::Close) {
            event->ignore();
            m_controller.cancel();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ShareViewController& m_controller;
};

// Benchmark only: ends the program once the loaded draft has been drawn on an exposed window.
class ExitWhenShown : public QObject
{
public:
    // Constructed after show, when windowHandle() exists. Both the draftShown signal and an Expose
    // are needed, in either order.
    ExitWhenShown(ShareViewController& controller, QWidget& window) : m_window(window)
    {
        connect(&controller, &ShareViewController::draftShown, this, [this] {
            m_draftShown = true;
            finishIfShown();
        });
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            // Queued, so the check runs after the expose has been handled.
            QMetaObject::invokeMethod(this, &ExitWhenShown::finishIfShown, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finishIfShown()
    {
        if (m_draftShown && m_window.windowHandle()->isExposed()) {
            // repaint draws at once, so the draft is on screen before the loop exits.
            m_window.repaint();
            QCoreApplication::exit(exitCompleted);
        }
    }

    QWidget& m_window;
    bool m_draftShown = false;
};

} // namespace

bool hasDisplayForPanel()
{
    // Any one of these variables being non-empty counts. Whether the display can be opened is not
    // checked.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runPanel(const QList<Platform::ExtensionItem>& items)
{
    SystemShareInbox inbox;
    Platform::DistributedNotificationCenter notifications;
    ProgramExtensionContext context(items);
    ShareViewController controller(inbox, notifications, &context);
    // The status the request ended with becomes the value exec returns.
    QObject::connect(&context, &ProgramExtensionContext::requestEnded, &context,
                     [](int status) { QCoreApplication::exit(status); });

    ShareComposeView& window = *controller.view();
    // A dialog to the window manager: it is placed and decorated as one.
    window.setWindowFlag(Qt::Dialog);
    window.setWindowTitle(Platform::localizedString(QStringLiteral("Add to Brenvo")));
    window.setWindowIcon(PanelIcons::applicationIcon());
    // The size is fixed to the view's fitting size and refitted whenever the controller's
    // preferred size changes, so the user cannot resize the window.
    window.setFixedSize(window.fittingSize());
    QObject::connect(&controller, &ShareViewController::preferredContentSizeChanged, &window,
                     [&window](QSize size) { window.setFixedSize(size); });
    CloseIsCancel closeIsCancel(controller);
    window.installEventFilter(&closeIsCancel);

    controller.viewDidLoad();
    window.show();
    std::unique_ptr<ExitWhenShown> benchmarkExit;
    if (qEnvironmentVariable("BRENVO_SHARE_EXIT_WHEN_SHOWN") == u"1") {
        benchmarkExit = std::make_unique<ExitWhenShown>(controller, window);
    }
    const int status = QApplication::exec();
    if (!context.exitStatus()) {
        // Left without Add or Cancel (the benchmark's exit): the copies go as on Cancel.
        controller.cancel();
    }
    return status;
}

} // namespace BrenvoShare
