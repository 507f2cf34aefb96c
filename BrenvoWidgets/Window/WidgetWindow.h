#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"
#include "BrenvoWidgets/Snapshot/TimelineWatch.h"
#include "Platform/WidgetHost/WidgetHost.h"
#include "Platform/WidgetHost/WidgetHostView.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <vector>

namespace BrenvoWidgets {

// A desktop window that keeps every widget of the bundle on screen, side by side
// in bundle order, each at its first family's size, on a wallpaper in the
// desktop's light or dark appearance. Every widget asks its provider (made from
// `provider`) for a new timeline at its reload date, when what it shows turns
// stale or expires, and at once when reloadAll() is called. A click on a widget
// hands its link to `openLink`. Tab moves the keyboard focus from widget to
// widget; a ring shows which one has it.
class WidgetWindow : public QWidget
{
    Q_OBJECT

public:
    using LinkOpener = std::function<void(const QUrl&)>;

    WidgetWindow(const BrenvoProvider::Dependencies& provider, LinkOpener openLink,
                 QWidget* parent = nullptr);

public Q_SLOTS:
    void reloadAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadHosts();

    std::vector<Platform::WidgetHost*> m_hosts;
    std::vector<Platform::WidgetHostView*> m_views;
    TimelineWatch m_refresh;
};

} // namespace BrenvoWidgets
