// Gives the focus back to the window that a modal window belonged to once that modal window has closed, so that the
// next key (an Alt+letter among them) reaches it whatever the window manager does. Installed on the application.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pelkin {

class FocusReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        const auto* closed = static_cast<QWidget*>(watched);
        if (!closed->isWindow() || !closed->isModal() || closed->parentWidget() == nullptr)
            return false;
        // Once the modal window is gone, unless another window has been activated meanwhile.
        QPointer<QWidget> owner = closed->parentWidget()->window();
        QTimer::singleShot(0, owner, [owner] {
            if (owner && owner->isVisible() && QApplication::activeWindow() == nullptr)
                owner->activateWindow();
        });
        return false;
    }
};

} // namespace pelkin
