#pragma once

#include "BrenvoShare/Controller/ShareExtensionContext.h"
#include "Platform/Items/ExtensionItem.h"

#include <QList>
#include <QObject>
#include <optional>

namespace BrenvoShare {

// The request of one brenvo-share run: the items named on the command line, and an exit status
// once the controller completes (0) or cancels (1) it.
class ProgramExtensionContext : public QObject, public ShareExtensionContext
{
    Q_OBJECT

public:
    explicit ProgramExtensionContext(QList<Platform::ExtensionItem> items);

    std::vector<std::any> inputItems() const override;
    // Confines the process to the inbox when the program's entitlements ask for the sandbox.
    void itemsLoaded() override;
    void completeRequest() override;
    void cancelRequest(const Platform::CocoaError& error) override;

    // The status the program ends with, once the request has ended.
    std::optional<int> exitStatus() const { return m_exitStatus; }

Q_SIGNALS:
    void requestEnded(int exitStatus);

private:
    void end(int exitStatus);

    QList<Platform::ExtensionItem> m_items;
    std::optional<int> m_exitStatus;
};

} // namespace BrenvoShare
