#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

// Ends the event loop with `status` once `window` has been drawn on an exposed window and `ready`
// holds; call check() again whenever what `ready` reads has changed. Make the window (winId())
// before, so that its first Expose is not missed.
class ExitWhenDrawn : public QObject
{
public:
    explicit ExitWhenDrawn(
        QWidget& window, int status = 0, std::function<bool()> ready = [] { return true; })
        : m_window(window), m_status(status), m_ready(std::move(ready))
    {
        window.windowHandle()->installEventFilter(this);
    }

    void check()
    {
        if (m_ready() && m_window.windowHandle()->isExposed()) {
            m_window.repaint();
            QCoreApplication::exit(m_status);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Checked on the next turn of the loop: the window is exposed once the event is handled.
        if (event->type() == QEvent::Expose) {
            QMetaObject::invokeMethod(this, &ExitWhenDrawn::check, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
    int m_status;
    std::function<bool()> m_ready;
};
