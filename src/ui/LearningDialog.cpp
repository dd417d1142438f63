/*
 * Asks the user, in a modal dialog, for the text of one character picture and hands back that
 * text, the italic mark and the button that ended the question. AskCharText resets the fields and
 * blocks in exec(); the buttons go through ButtonClick, which records the choice in Pressed and
 * closes the dialog, and the answer is read from the fields afterwards. Showing the dialog starts
 * the wake-up timer and hiding it stops it; in between, WakeUpUser blinks and beeps. One object
 * can serve many questions, so whatever one question changes must be reset for the next.
 */
#include "ui/LearningDialog.h"

#include "ocr/CharPreview.h"
#include "ocr/NewCharTexts.h"
#include "ocr/WakeUpBlink.h"
#include "ui/CoreText.h"
#include "ui/PictureImage.h"
#include "ui/SystemFeedback.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelkin {

namespace {

// Two button columns fill the width exactly: 16 + 148 + 8 + 148 + 16 = 336. The positions in the
// constructor are fixed numbers, so another width needs new ones there.
constexpr int FormWidth = 336;
constexpr int FormHeight = 297;
// The preview is seen at twice its size.
constexpr int ImageWidth = 2 * PreviewWidth;
constexpr int ImageHeight = 2 * PreviewHeight;
constexpr int ChangeColorIntervalMs = 500;
const QColor Maroon(128, 0, 0);

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

LearningDialog::LearningDialog(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , LabelIndex(new QLabel(this))
    , ImageChar(new QLabel)
    , LabelQuestion(new QLabel(ToQString(WhatIsThisCharacterText), this))
    , EditText(new QLineEdit(this))
    , CheckBoxItalic(new QCheckBox(ToQString(ItalicCaption), this))
    , LabelNbChar(new QLabel(ToQString(NbCharText(0)), this))
    , ButtonOk(new QPushButton(ToQString(OkCaption), this))
    , ButtonSkipLine(new QPushButton(ToQString(SkipThisLineCaption), this))
    , ButtonSkipSubPict(new QPushButton(ToQString(SkipThisSubPictureCaption), this))
    , ButtonPause(new QPushButton(ToQString(PauseCaption), this))
    , ButtonChangeColor(new QPushButton(ToQString(ChangeTextColorCaption), this))
    , TimerChangeColor(new QTimer(this))
    , TimerWakeUp(new QTimer(this))
{
    setWindowTitle(ToQString(NewCharCaption));
    setFixedSize(FormWidth, FormHeight);
    setAutoFillBackground(true);
    // Taken before ShowBackground first changes the palette; WakeUpUser compares with it to tell
    // which half of a blink is showing.
    NormalBackground = palette().color(QPalette::Window);

    LabelIndex->setGeometry(0, 4, FormWidth, 18);
    LabelIndex->setAlignment(Qt::AlignCenter);
    LabelIndex->setFont(Bold(font()));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Two pixels more than the picture on each side leave room for the sunken frame.
    panel->setGeometry((FormWidth - ImageWidth) / 2 - 2, 24, ImageWidth + 4, ImageHeight + 4);
    ImageChar->setParent(panel);
    ImageChar->setGeometry(2, 2, ImageWidth, ImageHeight);
    ImageChar->setAlignment(Qt::AlignCenter);

    LabelQuestion->setGeometry(16, 134, 200, 18);
    LabelQuestion->setFont(Bold(font()));
    // Only the text role is set on the label, so it stays maroon while ShowBackground recolours
    // the window behind it.
    QPalette maroon = LabelQuestion->palette();
    maroon.setColor(QPalette::WindowText, Maroon);
    LabelQuestion->setPalette(maroon);
    LabelNbChar->setGeometry(224, 134, 100, 18);
    LabelNbChar->setFont(Bold(font()));

    EditText->setGeometry(16, 154, 200, 26);
    EditText->setMaxLength(NewCharTextMaxLength);
    EditText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ButtonOk->setGeometry(224, 154, 96, 26);
    ButtonOk->setDefault(true);
    CheckBoxItalic->setGeometry(16, 184, 200, 22);
    ButtonSkipLine->setGeometry(16, 216, 148, 28);
    ButtonSkipSubPict->setGeometry(172, 216, 148, 28);
    ButtonPause->setGeometry(16, 254, 148, 28);
    ButtonChangeColor->setGeometry(172, 254, 148, 28);
    // An auto-default button becomes the default when it gets the focus; without that, the default
    // stays with OK.
    for (QPushButton* button : {ButtonSkipLine, ButtonSkipSubPict, ButtonPause, ButtonChangeColor})
        button->setAutoDefault(false);

    TimerChangeColor->setInterval(ChangeColorIntervalMs);
    TimerWakeUp->setInterval(WakeUpWaitMs);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::Ok); });
    connect(ButtonSkipLine, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::SkipLine); });
    connect(ButtonSkipSubPict, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::SkipSubPicture); });
    connect(ButtonPause, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::Pause); });
    // The timer outlives the closed dialog on purpose: it keeps ticking while hidden, until
    // AwaitColorChange finds nothing left to wait for.
    connect(ButtonChangeColor, &QPushButton::clicked, this, [this] {
        ButtonClick(NewCharButton::ChangeTextColor);
        TimerChangeColor->start();
    });
    connect(EditText, &QLineEdit::textChanged, this, &LearningDialog::EditTextChange);
    connect(TimerChangeColor, &QTimer::timeout, this, &LearningDialog::AwaitColorChange);
    connect(TimerWakeUp, &QTimer::timeout, this, &LearningDialog::WakeUpUser);
}

NewCharAnswer LearningDialog::AskCharText(const NewCharQuestion& question)
{
    EditText->clear();
    CheckBoxItalic->setChecked(false);
    LabelIndex->setText(ToQString(question.SymbolIndexText));
    // Stretched without smoothing, so that every pixel of the glyph shows as a sharp 2 x 2 block.
    ImageChar->setPixmap(QPixmap::fromImage(
        PictureImage(question.Preview).scaled(ImageWidth, ImageHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    // A close that is not a button (the window's close box, Alt+F4) learns nothing, like "Skip This Line".
    Pressed = NewCharButton::SkipLine;
    // Blocks in a nested event loop, so the program's other timers go on firing. The fields keep
    // their contents after the close, and typed text is returned even with a skip.
    exec();
    return {FromQString(EditText->text()), Pressed, CheckBoxItalic->isChecked()};
}

void LearningDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each question starts quiet, even when the last one was closed in the middle of a blink.
    BlinkCounter = 0;
    ShowBackground(NormalBackground);
    EditText->setFocus();
    // The period is given again because WakeUpUser may have left a different one in the timer.
    TimerWakeUp->start(WakeUpWaitMs);
}

void LearningDialog::hideEvent(QHideEvent* event)
{
    TimerWakeUp->stop();
    QDialog::hideEvent(event);
}

void LearningDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Esc, which would end the question as a skipped line.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void LearningDialog::ButtonClick(NewCharButton button)
{
    // Set before accept(), which ends the exec() in AskCharText. The dialog's result code is the
    // same for every button; only Pressed tells them apart.
    Pressed = button;
    accept();
}

void LearningDialog::EditTextChange()
{
    LabelNbChar->setText(ToQString(NbCharText(FromQString(EditText->text()).size())));
    if (TimerWakeUp->isActive())
        TimerWakeUp->start(); // Its current period begins again.
}

void LearningDialog::AwaitColorChange()
{
    // An unset callback counts as "not waiting"; calling an empty std::function would throw.
    if (!ChangeColorWaits || !ChangeColorWaits())
        TimerChangeColor->stop();
}

void LearningDialog::WakeUpUser()
{
    // The blink sequence is worked out outside the dialog, which only keeps the counter between
    // ticks and applies the period, beep and colour it gets back.
    const WakeUpTick tick = NextWakeUpTick(BlinkCounter);
    BlinkCounter = tick.Counter;
    TimerWakeUp->setInterval(tick.PeriodMs);
    if (tick.Beep)
        Beep();
    switch (tick.Colour) {
    case WakeUpColour::Keep:
        break;
    case WakeUpColour::Toggle:
        ShowBackground(
            palette().color(QPalette::Window) == NormalBackground ? QColor::fromRgb(WakeUpRed) : NormalBackground);
        break;
    case WakeUpColour::Normal:
        ShowBackground(NormalBackground);
        break;
    }
}

void LearningDialog::ShowBackground(const QColor& colour)
{
    QPalette shown = palette();
    shown.setColor(QPalette::Window, colour);
    setPalette(shown);
}

} // namespace pelkin
