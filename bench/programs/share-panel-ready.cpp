// brenvo-share's panel program for the start-up benchmark (bench/share-panel-startup.sh): the
// real program, which ends as soon as the loaded draft has been drawn on an exposed window,
// storing nothing. bench-share starts it as brenvo-share starts brenvo-share-panel.

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "BrenvoShare/PanelProgram/PanelProgram.h"
#include "BrenvoShare/PanelProgram/SharePanel.h"
#include "Platform/Foundation/Localizer.h"
#include "Platform/Foundation/StandardPaths.h"

#include <QCoreApplication>
#include <QWindow>
#include <memory>

namespace {

using BrenvoShare::ShareViewController;

class ExitWhenShown : public QObject
{
public:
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
            QMetaObject::invokeMethod(this, &ExitWhenShown::finishIfShown, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finishIfShown()
    {
        if (m_draftShown && m_window.windowHandle()->isExposed()) {
            m_window.repaint();
            QCoreApplication::exit(BrenvoShare::exitCompleted);
        }
    }

    QWidget& m_window;
    bool m_draftShown = false;
};

} // namespace

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    std::unique_ptr<ExitWhenShown> exitWhenShown;
    return BrenvoShare::runPanelProgram(argc, argv, [&exitWhenShown](BrenvoShare::SharePanel& panel) {
        exitWhenShown = std::make_unique<ExitWhenShown>(panel.controller(), panel.window());
    });
}
