/*
 * Asks the user which text belongs to an unknown glyph and returns that text with the button that
 * was pressed. AskCharText fills the controls, runs the dialog modally and reads the answer after
 * the buttons' common handler has closed it. While the window is shown, a wake-up timer drives
 * beeps and a blinking background, and typing puts its next tick off. A second timer starts with
 * the colour change button and outlives the closing, polling a callback until that reports no more
 * waiting.
 */
#include "ui/TForm2.h"

#include "ocr/CharPreview.h"
#include "ocr/NewCharTexts.h"
#include "ocr/WakeUpBlink.h"
#include "ui/CoreText.h"
#include "ui/PictureImage.h"
#include "ui/SystemFeedback.h"

#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelkin {

namespace {

constexpr int FormWidth = 336;
constexpr int FormHeight = 275;
// The preview is seen at twice its size.
constexpr int ImageWidth = 2 * PreviewWidth;
constexpr int ImageHeight = 2 * PreviewHeight;
constexpr int ChangeColorIntervalMs = 500;
const QColor Maroon(128, 0, 0);

// Works on its own copy of the font, so the caller's font stays as it was.
QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// The title bar has a minimize button but no close box, so a question is normally answered with
// one of the buttons. ImageChar starts without a parent because the panel that holds it is only
// created in the body.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , LabelIndex(new QLabel(this))
    , ImageChar(new QLabel)
    , Label2(new QLabel(ToQString(WhatIsThisCharacterText), this))
    , EditText(new QLineEdit(this))
    , Label1(new QLabel(ToQString(NbCharText(0)), this))
    , BitBtn1(new QPushButton(ToQString(OkCaption), this))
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
    // Taken before any blink alters the palette; later ticks compare with it and return to it.
    NormalBackground = palette().color(QPalette::Window);

    LabelIndex->setGeometry(0, 4, FormWidth, 18);
    LabelIndex->setAlignment(Qt::AlignCenter);
    LabelIndex->setFont(Bold(font()));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel is 4 pixels larger than the image each way, 2 for the frame on either side. Its
    // left edge is moved 2 to the left, so the image itself starts at (FormWidth - ImageWidth) / 2
    // and is centred.
    panel->setGeometry((FormWidth - ImageWidth) / 2 - 2, 24, ImageWidth + 4, ImageHeight + 4);
    ImageChar->setParent(panel);
    ImageChar->setGeometry(2, 2, ImageWidth, ImageHeight);
    ImageChar->setAlignment(Qt::AlignCenter);

    Label2->setGeometry(16, 134, 200, 18);
    Label2->setFont(Bold(font()));
    QPalette maroon = Label2->palette();
    maroon.setColor(QPalette::WindowText, Maroon);
    Label2->setPalette(maroon);
    Label1->setGeometry(224, 134, 100, 18);
    Label1->setFont(Bold(font()));

    EditText->setGeometry(16, 154, 200, 26);
    EditText->setMaxLength(NewCharTextMaxLength);
    EditText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    BitBtn1->setGeometry(224, 154, 96, 26);
    BitBtn1->setDefault(true);
    ButtonSkipLine->setGeometry(16, 194, 148, 28);
    ButtonSkipSubPict->setGeometry(172, 194, 148, 28);
    ButtonPause->setGeometry(16, 232, 148, 28);
    ButtonChangeColor->setGeometry(172, 232, 148, 28);
    // With these not auto-default, Enter means OK even after one of them has had the focus.
    for (QPushButton* button : {ButtonSkipLine, ButtonSkipSubPict, ButtonPause, ButtonChangeColor})
        button->setAutoDefault(false);

    TimerChangeColor->setInterval(ChangeColorIntervalMs);
    TimerWakeUp->setInterval(WakeUpWaitMs);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::Ok); });
    connect(ButtonSkipLine, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::SkipLine); });
    connect(ButtonSkipSubPict, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::SkipSubPicture); });
    connect(ButtonPause, &QPushButton::clicked, this, [this] { ButtonClick(NewCharButton::Pause); });
    // accept() only asks the modal loop to end, so the timer is started before exec() returns in
    // AskCharText. From then on it ticks with the dialog closed.
    connect(ButtonChangeColor, &QPushButton::clicked, this, [this] {
        ButtonClick(NewCharButton::ChangeTextColor);
        TimerChangeColor->start();
    });
    connect(EditText, &QLineEdit::textChanged, this, &TForm2::EditTextChange);
    connect(TimerChangeColor, &QTimer::timeout, this, &TForm2::TimerChangeColorTimer);
    connect(TimerWakeUp, &QTimer::timeout, this, &TForm2::TimerWakeUpTimer);
}

// The window is reused for each question, so the old text is cleared first. The typed text is
// returned whichever button was pressed, and the caller has to look at the button to know whether
// it counts.
NewCharAnswer TForm2::AskCharText(const NewCharQuestion& question)
{
    EditText->clear();
    LabelIndex->setText(ToQString(question.SymbolIndexText));
    // Stretched without smoothing, so that every pixel of the glyph shows as a sharp 2 x 2 block.
    ImageChar->setPixmap(QPixmap::fromImage(
        PictureImage(question.Preview).scaled(ImageWidth, ImageHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    Pressed = NewCharButton::Ok; // Also the answer when the window is closed another way.
    exec();
    return {FromQString(EditText->text()), Pressed};
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each question starts quiet, even when the last one was closed in the middle of a blink.
    BlinkCounter = 0;
    ShowBackground(NormalBackground);
    EditText->setFocus();
    // Passing the wait again also resets the interval, which TimerWakeUpTimer changes at each
    // tick.
    TimerWakeUp->start(WakeUpWaitMs);
}

void TForm2::hideEvent(QHideEvent* event)
{
    // Without this the beeps and colour changes would go on after the question is answered.
    TimerWakeUp->stop();
    QDialog::hideEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Esc, and since Pressed starts as Ok, AskCharText would report that
    // as an OK.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TForm2::ButtonClick(NewCharButton button)
{
    Pressed = button;
    accept();
}

void TForm2::EditTextChange()
{
    Label1->setText(ToQString(NbCharText(FromQString(EditText->text()).size())));
    // The timer is restarted only if it already runs: the clear() in AskCharText also arrives
    // here, before the window is shown, and must not start it.
    if (TimerWakeUp->isActive())
        TimerWakeUp->start(); // Its current period begins again.
}

void TForm2::TimerChangeColorTimer()
{
    // An unset callback ends the polling at the first tick; a set one is asked every 500 ms until
    // it returns false.
    if (!ChangeColorWaits || !ChangeColorWaits())
        TimerChangeColor->stop();
}

// One step of the wake-up sequence. NextWakeUpTick gets the counter and returns the next counter,
// the time until the next tick, and what to sound and show, so BlinkCounter is the only position
// kept here.
void TForm2::TimerWakeUpTimer()
{
    const WakeUpTick tick = NextWakeUpTick(BlinkCounter);
    BlinkCounter = tick.Counter;
    TimerWakeUp->setInterval(tick.PeriodMs);
    if (tick.Beep)
        Beep();
    switch (tick.Colour) {
    case WakeUpColour::Keep:
        break;
    // The palette itself tells which half of the blink is on: normal turns red, anything else
    // turns normal.
    case WakeUpColour::Toggle:
        ShowBackground(
            palette().color(QPalette::Window) == NormalBackground ? QColor::fromRgb(WakeUpRed) : NormalBackground);
        break;
    case WakeUpColour::Normal:
        ShowBackground(NormalBackground);
        break;
    }
}

void TForm2::ShowBackground(const QColor& colour)
{
    QPalette shown = palette();
    shown.setColor(QPalette::Window, colour);
    setPalette(shown);
}

} // namespace pelkin
