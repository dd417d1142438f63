/*
 * Shows a message of the core in a modal QMessageBox and turns the button pressed into a
 * MessageAnswer. Ask gets the icon, title and buttons from the mapping functions above it, then
 * blocks until the box is closed. A new MessageKind or MessageButtons value needs a case in each
 * function that switches on it.
 */
#include "ui/QtMessagePort.h"

#include "ui/CoreText.h"
#include "ui/ModalParent.h"

#include <QMessageBox>

namespace pelkin {

namespace {

// Without a default label, the compiler can warn about a kind that has no case. The return after
// the switch serves values outside the enum.
QMessageBox::Icon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString TitleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

// The set must contain the default button that Ask picks for the same value.
QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Closing the box without a button counts as its escape answer.
MessageAnswer EscapeAnswer(MessageButtons buttons)
{
    // The answer is one the box really offers: a Yes/No box has no Cancel, so it gives No, and a
    // box with only OK gives Ok.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

} // namespace

MessageAnswer QtMessagePort::Ask(MessageKind kind, MessageButtons buttons, const std::string& text)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), ToQString(text), ButtonsOf(buttons), ModalParent());
    // Enter agrees in every case: Yes where the box has a Yes button, otherwise OK.
    box.setDefaultButton(buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? QMessageBox::Yes
                                                                                                    : QMessageBox::Ok);
    switch (box.exec()) { // Events run here.
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    // Catches a result that is none of the four buttons, so the caller still gets an answer that
    // fits its question.
    default:
        return EscapeAnswer(buttons);
    }
}

} // namespace pelkin
