// The check that a numeric field makes when it loses the focus, run on the field that still holds it: OK pressed
// with Enter closes a dialog without leaving that field, so the dialog runs the check before it reads the values.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace pelkin {

// False when the field in front had to correct its value; it has then told the user and shows the correction.
inline bool FocusedFieldChecked(QWidget* window)
{
    auto* field = qobject_cast<QLineEdit*>(window->focusWidget());
    if (field == nullptr)
        return true;
    const QString typed = field->text();
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason); // As if the user had tabbed out of it.
    QCoreApplication::sendEvent(field, &leave);
    return field->text() == typed; // A correction always writes a bound, never the text that failed.
}

} // namespace pelkin
