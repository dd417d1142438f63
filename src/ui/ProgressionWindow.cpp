#include "ui/ProgressionWindow.h"

#include "ui/CoreText.h"
#include "ui/MainWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace pelkin {

namespace {

constexpr int ControllerWidth = 247;
constexpr int ControllerHeight = 67;

} // namespace

ProgressionWindow::ProgressionWindow(MainWindow& main)
    : QDialog(&main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ButtonPause(new QPushButton(ToQString(PauseBarsCaption), this))
    , ButtonNext(new QPushButton(ToQString(NextCaption), this))
    , ButtonNoStop(new QPushButton(ToQString(NoStopCaption), this))
    , ButtonSaveAsBmp(new QPushButton(ToQString(SaveAsBmpCaption), this))
    , ButtonSaveAsSup(new QPushButton(ToQString(SaveAsSupCaption), this))
    , Main(main)
{
    setWindowTitle(ToQString(ProgressionControllerCaption));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    grid->addWidget(ButtonPause, 0, 0);
    grid->addWidget(ButtonNext, 0, 1);
    grid->addWidget(ButtonNoStop, 0, 2);
    grid->addWidget(ButtonSaveAsBmp, 1, 0, 1, 2);
    grid->addWidget(ButtonSaveAsSup, 1, 2);
    for (QPushButton* button : {ButtonPause, ButtonNoStop, ButtonSaveAsBmp, ButtonSaveAsSup})
        button->setAutoDefault(false);
    ButtonNext->setDefault(true);
    // The designed size, or more where the font needs it: every caption in its button, and the title beside the
    // window manager's buttons (about three of them, each as wide as a line of text, with margins).
    const QFontMetrics metrics(font());
    const int titleWidth = metrics.horizontalAdvance(windowTitle()) + 6 * metrics.height();
    setFixedSize(
        QSize(ControllerWidth, ControllerHeight).expandedTo(grid->sizeHint()).expandedTo(QSize(titleWidth, 0)));
    connect(ButtonPause, &QPushButton::clicked, this, [this] { Choose(ProgressionChoice::Pause); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { Choose(ProgressionChoice::Next); });
    connect(ButtonNoStop, &QPushButton::clicked, this, [this] { Choose(ProgressionChoice::NoStop); });
    connect(ButtonSaveAsBmp, &QPushButton::clicked, this, [this] { Choose(ProgressionChoice::SaveBmp); });
    connect(ButtonSaveAsSup, &QPushButton::clicked, this, [this] { Choose(ProgressionChoice::SaveSup); });
}

// The dispatch acts on the choice, and after a save asks again, which shows the window again.
ProgressionChoice ProgressionWindow::AskProgression()
{
    Choice = ProgressionChoice::Next;
    exec(); // Events run here.
    if (Choice == ProgressionChoice::Next)
        Main.CheckBoxShowSubPict->setFocus();
    return Choice;
}

void ProgressionWindow::Choose(ProgressionChoice choice)
{
    Choice = choice;
    accept();
}

void ProgressionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return; // Escape is none of the controller's buttons: the run stays where it is.
    QDialog::keyPressEvent(event);
}

void ProgressionWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ButtonNext->setFocus(); // Enter goes on to the next subpicture.
}

} // namespace pelkin
