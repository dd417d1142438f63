// The edit box under TWord_u and TInteger_u: it wires the core's NumericEdit to a QLineEdit (value, range, hint,
// length limit, key filter, and the check on leaving that takes the focus back).
#pragma once

#include "core/NumericEdit.h"
#include "ui/CoreText.h"
#include "ui/QtMessagePort.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace pelkin {

template <typename ValueType> class NumericLineEdit : public QLineEdit {
public:
    using Value = ValueType;

    explicit NumericLineEdit(QWidget* parent = nullptr)
        : QLineEdit(QStringLiteral("0"), parent)
    {
        ShowLimits();
    }

    Value valeur() { return Edit.Read(text().toStdString()); }
    void SetValeur(Value value) { setText(QString::fromStdString(Edit.Write(value))); }
    Value ValMin() const { return Edit.ValMin(); }
    Value ValMax() const { return Edit.ValMax(); }
    void SetValMin(Value value)
    {
        Edit.SetValMin(value);
        ShowLimits();
    }
    void SetValMax(Value value)
    {
        Edit.SetValMax(value);
        ShowLimits();
    }
    bool ErrorMsg() const { return Edit.ErrorMsg; }
    void SetErrorMsg(bool on) { Edit.ErrorMsg = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only typed characters are filtered. Shortcuts (paste among them), keys without text and the editing keys
        // whose text is a control character (Delete sends U+007F on X11) pass.
        const QString typed = event->text();
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        const bool character = typed.size() == 1 && typed[0].isPrint();
        if (!shortcut && character && !NumericEdit<Value>::AcceptsKey(Latin1Of(typed[0]))) {
            event->ignore();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // Leaving the field for another control is checked; a window going to the background is not.
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return;
        std::string checked = text().toStdString();
        QtMessagePort messages;
        if (!Edit.CheckOnLeave(checked, messages)) {
            setText(QString::fromStdString(checked));
            // Once the focus has arrived where it was going, so that it does not go there after all.
            QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        }
    }

private:
    static char Latin1Of(QChar c) { return c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\0'; }

    void ShowLimits()
    {
        setToolTip(ToQString(Edit.Hint()));
        setMaxLength(Edit.MaxLength());
    }

    NumericEdit<Value> Edit;
};

// Unsigned 16-bit values; a number typed past 65535 keeps its low 16 bits.
class TWord_u final : public NumericLineEdit<uint16_t> {
public:
    using NumericLineEdit::NumericLineEdit;
};

// Signed 32-bit values; "-" may be typed.
class TInteger_u final : public NumericLineEdit<int32_t> {
public:
    using NumericLineEdit::NumericLineEdit;
};

} // namespace pelkin
