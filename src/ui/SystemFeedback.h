// The busy cursor and the system's beep, for windows that run a long command or call for the user's attention.
#pragma once

#include <QApplication>
#include <QCursor>

namespace pelkin {

// Shows the busy cursor for as long as it lives.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

inline void Beep()
{
    QApplication::beep();
}

} // namespace pelkin
