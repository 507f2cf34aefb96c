/*
 * Sets up the share panel's window over the inbox, the notification center and the extension
 * context. It also ties the request's end to the end of the event loop. ProgramExtensionContext's
 * requestEnded quits the loop with the request's status. An event filter turns a close of the
 * window into Cancel. show() must come before exec(): it starts the controller's loading, then
 * shows the window.
 */
#include "BrenvoShare/PanelProgram/SharePanel.h"

#include "BrenvoShare/Panel/PanelIcons.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Localization/Localization.h"

#include <QApplication>
#include <QCloseEvent>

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
        if (event->type() == QEvent::Close) {
            // The close is refused so the window stays while the cancelled request ends;
            // requestEnded then ends the loop.
            event->ignore();
            m_controller.cancel();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ShareViewController& m_controller;
};

} // namespace

SharePanel::SharePanel(QList<Platform::ExtensionItem> items)
    : m_context(std::move(items)), m_controller(m_inbox, m_notifications, &m_context)
{
    QObject::connect(&m_context, &ProgramExtensionContext::requestEnded, &m_context,
                     [](int status) { QCoreApplication::exit(status); });

    ShareComposeView& view = window();
    // A dialog to the window manager: it is placed and decorated as one.
    view.setWindowFlag(Qt::Dialog);
    view.setWindowTitle(Platform::localizedString(QStringLiteral("Add to Brenvo")));
    view.setWindowIcon(PanelIcons::applicationIcon());
    // The fixed size starts at what the view needs, and the controller's
    // preferredContentSizeChanged resizes it later.
    view.setFixedSize(view.fittingSize());
    QObject::connect(&m_controller, &ShareViewController::preferredContentSizeChanged, &view,
                     [&view](QSize size) { view.setFixedSize(size); });
    m_closeIsCancel = std::make_unique<CloseIsCancel>(m_controller);
    view.installEventFilter(m_closeIsCancel.get());
}

SharePanel::~SharePanel() = default;

void SharePanel::show()
{
    m_controller.viewDidLoad();
    window().show();
}

int SharePanel::exec()
{
    const int status = QApplication::exec();
    // When the loop ended without the request ending, Cancel is done here so its copies are dealt
    // with as on Cancel.
    if (!m_context.exitStatus()) {
        m_controller.cancel();
    }
    return status;
}

} // namespace BrenvoShare
