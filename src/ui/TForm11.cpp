/*
 * Shows a small fixed-size tool window whose buttons steer a run from one subpicture to the next.
 * Next and No Stop both close it through accept(); No Stop first sets a flag that tells the two
 * apart.
 */
#include "ui/TForm11.h"

#include "ui/CoreText.h"
#include "ui/TForm1.h"
#include "ui/UiTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace pelkin {

namespace {

constexpr int ControllerWidth = 247;
constexpr int ControllerHeight = 67;

} // namespace

TForm11::TForm11(TForm1& main)
    : QDialog(&main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ButtonPause(new QPushButton(ToQString(PauseBarsCaption), this))
    , ButtonNext(new QPushButton(ToQString(NextCaption), this))
    , ButtonNoStop(new QPushButton(ToQString(NoStopCaption), this))
    , ButtonSaveAsBmp(new QPushButton(ToQString(SaveAsBmpCaption), this))
    , ButtonSaveAsSup(new QPushButton(ToQString(SaveAsSupCaption), this))
    , Main(main)
{
    setWindowTitle(ToQString(ProgressionCaption));
    setFixedSize(ControllerWidth, ControllerHeight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    grid->addWidget(ButtonPause, 0, 0);
    grid->addWidget(ButtonNext, 0, 1);
    grid->addWidget(ButtonNoStop, 0, 2);
    grid->addWidget(ButtonSaveAsBmp, 1, 0, 1, 2);
    grid->addWidget(ButtonSaveAsSup, 1, 2);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take Enter away from Next.
    for (QPushButton* button : {ButtonPause, ButtonNoStop, ButtonSaveAsBmp, ButtonSaveAsSup})
        button->setAutoDefault(false);
    ButtonNext->setDefault(true);
    connect(ButtonNext, &QPushButton::clicked, this, &TForm11::ButtonNextClick);
    connect(ButtonNoStop, &QPushButton::clicked, this, &TForm11::ButtonNoStopClick);
}

void TForm11::showEvent(QShowEvent* event)
{
    // The focus is set at each showing, as it could otherwise still be on the button used last
    // time.
    QDialog::showEvent(event);
    ButtonNext->setFocus(); // Enter goes on to the next subpicture.
}

void TForm11::ButtonNextClick()
{
    // The dialog is closed first, then the focus goes to the main window's check box.
    accept();
    Main.CheckBoxShowSubPict->setFocus();
}

void TForm11::ButtonNoStopClick()
{
    // Set before accept(), so that whatever reacts to the dialog's closing already finds the flag.
    NoStop = true;
    accept();
}

} // namespace pelkin
