/*
 * Builds the main window, owns the program's state and connects the core with the other windows.
 * Buttons and menu entries call core functions with that state and a set of ports; the core
 * answers through ShowLabel, SetProgress and the other small setters, which just change widgets.
 * Timer1 calls the core at a fixed interval. LetEventsRun can let other handlers run in the middle
 * of a step, so State->Run.Reading marks a step in progress, and a close asked for meanwhile is
 * remembered in CloseRequested until Timer1Timer can carry it out.
 */
#include "ui/TForm1.h"

#include "extraction/RunTexts.h"
#include "imaging/TextColorDialog.h"
#include "matrix/MatrixTexts.h"
#include "ui/CoreText.h"
#include "ui/PictureImage.h"
#include "ui/TForm10.h"
#include "ui/TForm11.h"
#include "ui/TForm12.h"
#include "ui/TForm13.h"
#include "ui/TForm14.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/TForm4.h"
#include "ui/TForm5.h"
#include "ui/TForm6.h"
#include "ui/TForm9.h"
#include "ui/UiTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace pelkin {

namespace {

constexpr int MainWidth = 743;
constexpr int MainHeight = 687;
// Two ticks a second. A close put off by closeEvent is carried out at the first tick that finds
// the step ended.
constexpr int TimerIntervalMs = 500;

QLabel* NewLabel(const char* caption, QWidget* parent)
{
    return new QLabel(ToQString(caption), parent);
}

} // namespace

TForm1::TForm1(UiPorts ports)
    : Ports(ports)
    , State(std::make_unique<PelkinState>())
{
    setWindowTitle(ToQString(MainCaption));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CreateTopBar());
    column->addWidget(CreatePictureArea(), 1);
    setCentralWidget(central);
    CreateMenus();
    Timer1 = new QTimer(this);
    Timer1->setInterval(TimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // Stores the program folder in the state before CreateWindows hands parts of that state to the
    // other windows.
    FormCreate();
    CreateWindows();
    // Started last, because each tick goes through CorePorts, which dereferences Form2, Form5,
    // Form9 and Form11.
    Timer1->start();
}

// The other windows go first, in the reverse order of their creation, while the state they show still exists.
TForm1::~TForm1()
{
    // Detached first, so that the document does not notify a window that is being deleted.
    State->Document.AttachView(nullptr);
    // Left to Qt's parent and child clean-up, windows would go in the base class's destructor,
    // when State, a member of this class, is already gone.
    for (QWidget* window : std::initializer_list<QWidget*> {
             Form14, Form13, Form12, Form11, Form10, Form9, Form6, Form5, Form4, Form3, Form2})
        delete window;
}

QWidget* TForm1::CreateTopBar()
{
    auto* panel2 = new QWidget(this);
    auto* row = new QHBoxLayout(panel2);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    ButtonShowSubtitleText = new QPushButton(ToQString(ShowSubtitlesCaption), panel2);
    ButtonPause = new QPushButton(ToQString(PauseCaption), panel2);
    // Wide enough for the other caption too, so the row does not shift when SetPauseCaption
    // changes the text.
    ButtonPause->setMinimumWidth(ButtonPause->fontMetrics().horizontalAdvance(ToQString(ContinueCaption)) + 24);
    // Stays off until the core calls EnablePauseButton.
    ButtonPause->setEnabled(false);
    ProgressBar1 = new QProgressBar(panel2);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    LabelPos = NewLabel(PosSizeCaption, panel2);
    // Measured with a sample text, as for the labels further down, so that changing values do not
    // push the neighbouring widgets about.
    LabelPos->setMinimumWidth(LabelPos->fontMetrics().horizontalAdvance(QStringLiteral("0000/0000 MB")));
    auto* times = new QVBoxLayout;
    times->setSpacing(0);
    LabelTime = NewLabel(ZeroTimeText, panel2);
    Label7 = NewLabel(ZeroTimeText, panel2);
    QFont small = Label7->font();
    // Scales the default font, so 10 points become 8.5, and the two stacked times take less height
    // in the bar.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    LabelTime->setFont(small);
    Label7->setFont(small);
    Label7->setForegroundRole(QPalette::PlaceholderText);
    times->addWidget(LabelTime);
    times->addWidget(Label7);
    LabelFPS = NewLabel(FpsCaption, panel2);
    LabelFPS->setMinimumWidth(LabelFPS->fontMetrics().horizontalAdvance(QStringLiteral("NTSC 30 Fps")));
    LabelChapters = NewLabel("0", panel2);
    LabelChapters->setMinimumWidth(LabelChapters->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    row->addWidget(ButtonShowSubtitleText);
    row->addWidget(ButtonPause);
    row->addWidget(ProgressBar1, 1);
    row->addWidget(LabelPos);
    row->addWidget(NewLabel(TimeLabelCaption, panel2));
    row->addLayout(times);
    row->addWidget(NewLabel(ModeLabelCaption, panel2));
    row->addWidget(LabelFPS);
    row->addWidget(NewLabel(ChaptersLabelCaption, panel2));
    row->addWidget(LabelChapters);
    connect(ButtonShowSubtitleText, &QPushButton::clicked, this, &TForm1::ButtonShowSubtitleTextClick);
    connect(ButtonPause, &QPushButton::clicked, this, &TForm1::ButtonPauseClick);
    return panel2;
}

QWidget* TForm1::CreatePictureArea()
{
    auto* panel1 = new QWidget(this);
    auto* column = new QVBoxLayout(panel1);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(4);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(6);
    // The two numbers stand in the gaps of "Vob    of    :".
    QLabel* label2 = NewLabel(VobOfCaption, panel1);
    const QFontMetrics metrics = label2->fontMetrics();
    const int gap = metrics.horizontalAdvance(QStringLiteral("    "));
    // Both numbers are children of label2 and stand in no layout, so they are placed by hand over
    // its text. If each character were 7 pixels wide, the gap would be 28, the first number would
    // start at 21, after "Vob", and the second at 63, after "Vob    of".
    LabelVobNum = NewLabel("0", label2);
    LabelVobNb = NewLabel("0", label2);
    LabelVobNum->setGeometry(metrics.horizontalAdvance(QStringLiteral("Vob")), 0, gap, metrics.height());
    LabelVobNb->setGeometry(metrics.horizontalAdvance(QStringLiteral("Vob    of")), 0, gap, metrics.height());
    label2->setFixedHeight(metrics.height());
    LabelVobNum->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelVobNb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelVobFile = NewLabel(NoVobFileText, panel1);
    LabelNbSup = NewLabel("0", panel1);
    LabelTotalNbSup = NewLabel("0", panel1);
    CheckBoxShowSubPict = new QCheckBox(ToQString(ShowSubPictCaption), panel1);
    CheckBoxShowSubPict->setChecked(true);
    // Connected after the box has been ticked, so building the window does not write ShowSubPict;
    // the state's own starting value stands until the user clicks.
    connect(CheckBoxShowSubPict, &QCheckBox::toggled, this, [this](bool on) { State->ShowSubPict = on; });
    strip->addWidget(label2);
    strip->addWidget(LabelVobFile);
    strip->addSpacing(24);
    strip->addWidget(NewLabel(SubPictVobCaption, panel1));
    strip->addWidget(LabelNbSup);
    strip->addSpacing(12);
    strip->addWidget(NewLabel(VobsCaption, panel1));
    strip->addWidget(LabelTotalNbSup);
    strip->addStretch(1);
    strip->addWidget(CheckBoxShowSubPict);
    column->addLayout(strip);
    Image1 = new QLabel(panel1);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With its size ignored, a large picture cannot force the window to grow or keep it from being
    // made smaller.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->addWidget(Image1, 1);
    return panel1;
}

// Runs before CreateWindows. That works because the lambdas read the Form pointers and build the
// ports when an entry is chosen, not when the menu is made.
void TForm1::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(ToQString(FileMenuCaption));
    OpenVob1 = file->addAction(ToQString(OpenVobsCaption), this, &TForm1::OpenVob1Click);
    file->addAction(ToQString(QuitCaption), this, &QWidget::close);

    QMenu* matrix = menuBar()->addMenu(ToQString(MatrixMenuCaption));
    matrix->addAction(ToQString(EditMatrixCaption), this, [this] { Form5->show(); });
    matrix->addAction(ToQString(OpenMatrixCaption), this,
        [this] { OpenMatrix(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });
    matrix->addAction(ToQString(SaveMatrixCaption), this,
        [this] { SaveMatrix(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });
    matrix->addAction(ToQString(SaveMatrixAsCaption), this,
        [this] { SaveMatrixAs(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });
    matrix->addAction(ToQString(NewMatrixCaption), this,
        [this] { NewMatrix(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });

    QMenu* output = menuBar()->addMenu(ToQString(OutputMenuCaption));
    output->addAction(ToQString(SaveOutputTextCaption));
    output->addAction(ToQString(OutputOptionsCaption));
    Output1 = output->menuAction();
    Output1->setVisible(false);

    QMenu* options = menuBar()->addMenu(ToQString(OptionsMenuCaption));
    options->addAction(ToQString(OcrSetupMenuCaption), this, [this] { Form4->exec(); });
    options->addAction(ToQString(AboutMenuCaption), this, [this] { Form12->exec(); });
}

void TForm1::FormCreate()
{
    QSize size(MainWidth, MainHeight);
    // Without a screen the window keeps Qt's own size and place, but the program folder below is
    // set all the same.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // Cuts each dimension to the screen: at 800 x 600 the 743 x 687 window becomes 743 x 600,
        // while on a larger screen it stays as it is.
        size = size.boundedTo(area.size());
        resize(size);
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    SetProgramFolder(*State, QCoreApplication::applicationDirPath().toStdString());
}

// The windows in the order of their creation at program start; the main window's state exists before any of them.
void TForm1::CreateWindows()
{
    // The destructor deletes these windows from a list of its own in the reverse order, so a
    // window added here has to be added there too.
    Form2 = new TForm2(this);
    Form2->ChangeColorWaits = [this] { return TimerChangeColorTimer(*State, *this); };
    Form3 = new TForm3(*this);
    Form4 = new TForm4(State->Settings, this);
    Form5 = new TForm5(State->Matrix, Ports.Messages, this);
    Form6 = new TForm6(*this);
    Form9 = new TForm9(this);
    Form10 = new TForm10(State->Document, this);
    Form11 = new TForm11(*this);
    Form12 = new TForm12(this);
    Form13 = new TForm13(State->Document, this);
    Form14 = new TForm14(State->Document, Ports.Messages, this);
}

void TForm1::ShowPicture(const Picture& picture)
{
    Image1->setPixmap(QPixmap::fromImage(PictureImage(picture)));
}

void TForm1::ButtonShowSubtitleTextClick()
{
    Form3->setVisible(!Form3->isVisible());
}

void TForm1::ButtonPauseClick()
{
    TogglePause(State->Run, *this);
}

void TForm1::OpenVob1Click()
{
    Form6->exec();
}

// The main window fills two places, the first and the fourth. The places go by position, so the
// order must match the members of ProgramPorts, and the windows named must exist before the first
// call.
ProgramPorts TForm1::CorePorts()
{
    return {*this, Ports.Messages, Ports.Dialogs, *this, *Form9, *Form2, *Form5, *Form11};
}

MatrixPorts TForm1::MatrixCommandPorts()
{
    return {Ports.Messages, Ports.Dialogs, *Form5, *Form6};
}

void TForm1::Timer1Timer()
{
    ProgramPorts ports = CorePorts();
    // The qualified name is needed: inside the class, plain Timer1Timer would find this member
    // function and not the core's.
    pelkin::Timer1Timer(*State, ports); // Does nothing while a step runs further down the stack.
    // Reading is tested after the core's call, so a step that ended during this tick lets the
    // close go ahead at once.
    if (CloseRequested && !State->Run.Reading) {
        // Cleared before close, because the user may refuse in the questions that follow. With the
        // flag still set, they would come back at the next tick, half a second later.
        CloseRequested = false;
        close();
    }
}

QLabel* TForm1::LabelOf(RunLabel label) const
{
    switch (label) {
    case RunLabel::LabelPos:
        return LabelPos;
    case RunLabel::LabelTime:
        return LabelTime;
    case RunLabel::Label7:
        return Label7;
    case RunLabel::LabelFPS:
        return LabelFPS;
    case RunLabel::LabelChapters:
        return LabelChapters;
    case RunLabel::LabelVobFile:
        return LabelVobFile;
    case RunLabel::LabelVobNum:
        return LabelVobNum;
    case RunLabel::LabelVobNb:
        return LabelVobNb;
    case RunLabel::LabelNbSup:
        return LabelNbSup;
    case RunLabel::LabelTotalNbSup:
        return LabelTotalNbSup;
    }
    // Reached by a value outside the cases above; callers use the result without a null test, so
    // some label has to be returned.
    return LabelPos;
}

void TForm1::ShowLabel(RunLabel label, const std::string& text)
{
    LabelOf(label)->setText(ToQString(text));
}

void TForm1::SetProgress(int percent)
{
    // The bar's range is 0 to 100, and QProgressBar ignores a value outside it, leaving the old
    // one shown.
    ProgressBar1->setValue(percent);
}

void TForm1::EnablePauseButton(bool enabled)
{
    ButtonPause->setEnabled(enabled);
}

void TForm1::SetPauseCaption(const std::string& caption)
{
    ButtonPause->setText(ToQString(caption));
}

void TForm1::EnableOpenVobs(bool enabled)
{
    OpenVob1->setEnabled(enabled);
}

// Events run here: any handler may run, Timer1Timer too, and finds Reading set.
void TForm1::LetEventsRun()
{
    QCoreApplication::processEvents();
}

// Asks about the matrix first and then about the text; the first refusal ends the function and
// keeps the program open.
bool TForm1::FormCloseQuery()
{
    if (!ConfirmMatrixSaved(State->Matrix, State->MatrixFolder, MatrixCommandPorts()))
        return false;
    // With the text saved, the right-hand side is not evaluated and no question appears.
    if (State->Document.TextNotSaved
        && Ports.Messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, QuitQuestionText)
            == MessageAnswer::No) {
        // After a No, brings up the window that ButtonShowSubtitleText switches on and off.
        Form3->show();
        return false;
    }
    return true;
}

// A close while a reading step runs only pauses the step; the timer closes again once the step has returned,
// and the questions come then, about what the step has left.
void TForm1::closeEvent(QCloseEvent* event)
{
    if (State->Run.Reading) {
        // ButtonPauseClick toggles, so calling it for a run already paused would set that run
        // going again.
        if (!State->Run.Paused)
            ButtonPauseClick();
        CloseRequested = true;
        // Keeps the window open for now; CloseRequested makes Timer1Timer call close again, which
        // comes back here with Reading cleared and goes on to the questions.
        event->ignore();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, also while other windows are shown.
    QCoreApplication::quit();
}

} // namespace pelkin
