// The "New Character(s)" window: it shows a character that matches no matrix entry and asks what it stands for,
// or lets the user skip the line or the subpicture, pause, or choose the text colour again. It blinks and beeps
// when nobody types. It is the desktop program's side of the learning step's dialog port.
#pragma once

#include "ocr/NewCharDialog.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pelkin {

class LearningDialog final : public QDialog, public NewCharDialog {
    Q_OBJECT
public:
    explicit LearningDialog(QWidget* parent = nullptr);

    NewCharAnswer AskCharText(const NewCharQuestion& question) override;

    // The program's TimerChangeColorTimer, which TimerChangeColor calls every 500 ms from the click on
    // "&Change Text Color" on: it ends the pause once the reading step has stopped, and is true while it waits.
    std::function<bool()> ChangeColorWaits;

    QLabel* LabelIndex;
    QLabel* ImageChar;
    QLabel* LabelQuestion;
    QLineEdit* EditText;
    QCheckBox* CheckBoxItalic;
    QLabel* LabelNbChar;
    QPushButton* ButtonOk;
    QPushButton* ButtonSkipLine;
    QPushButton* ButtonSkipSubPict;
    QPushButton* ButtonPause;
    QPushButton* ButtonChangeColor;
    QTimer* TimerChangeColor;
    QTimer* TimerWakeUp;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Without a close box or a cancel button the dialog has no Esc.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ButtonClick(NewCharButton button);
    void EditTextChange();
    void AwaitColorChange();
    void WakeUpUser();
    void ShowBackground(const QColor& colour);

    NewCharButton Pressed = NewCharButton::Ok;
    uint8_t BlinkCounter = 0;
    QColor NormalBackground;
};

} // namespace pelkin
