#pragma once

#include "BrenvoShare/Commands/ProgramExtensionContext.h"
#include "BrenvoShare/Inbox/SystemShareInbox.h"
#include "BrenvoShare/Panel/ShareViewController.h"
#include "Platform/Items/ExtensionItem.h"
#include "Platform/Notifications/DistributedNotificationCenter.h"

#include <QList>
#include <QObject>
#include <memory>

namespace BrenvoShare {

class ShareComposeView;

// The share panel of one run: a dialog window sized to the compose view, over the system's inbox,
// that loads the items and waits for Add or Cancel (closing the window is Cancel). Needs a
// QApplication.
class SharePanel
{
public:
    explicit SharePanel(QList<Platform::ExtensionItem> items);
    ~SharePanel();

    SharePanel(const SharePanel&) = delete;
    SharePanel& operator=(const SharePanel&) = delete;

    ShareViewController& controller() { return m_controller; }
    ShareComposeView& window() { return *m_controller.view(); }

    // Starts loading and shows the window; returns at once.
    void show();

    // Runs the event loop until the request ends: exitCompleted after Add, exitCancelled after
    // Cancel. Should the loop be left otherwise, the copies go as on Cancel and the loop's status
    // is returned.
    int exec();

private:
    SystemShareInbox m_inbox;
    Platform::DistributedNotificationCenter m_notifications;
    ProgramExtensionContext m_context;
    ShareViewController m_controller;
    std::unique_ptr<QObject> m_closeIsCancel;
};

} // namespace BrenvoShare
