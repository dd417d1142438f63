// The window a new modal window belongs to: the modal one in front, or else the active window.
#pragma once

#include <QApplication>
#include <QWidget>

namespace pelkin {

inline QWidget* ModalParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace pelkin
